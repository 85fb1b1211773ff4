#pragma once

#include "kit/Page.h"
#include "qso/QsoEntry.h"
#include "qso/QsoRecord.h"

#include <QCoroTask>
#include <QList>

#include <array>
#include <optional>

class IconButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QsoStatisticsCard;

// The "New QSO" tab: the form that logs a satellite contact (or, in edit
// mode, changes a logged one) and the statistics card of one year of the log
// with its picture export.
class HomePage2 : public Page
{
    Q_OBJECT
public:
    // The ten fields, in the order of the form's rows.
    enum Field { Callsign, Grid, Date, Time, Satellite, Mode, TxBand, TxFreq, RxBand, RxFreq, FieldCount };

    explicit HomePage2(QWidget* parent = nullptr);
    ~HomePage2() override;

    void rebuild() override;

    // Edit mode for the record `shown` at `index` of the newest-first log
    // (the QSO list's call): the fields show its stored texts and the save
    // button updates it, once a field has changed. When the update is saved
    // (a second later, after its message) or the edit is cancelled ("Cancel
    // Edit"), the page returns to adding and emits editFinished(); the caller
    // decides where the operator goes next.
    void startEditing(int index, const QsoRecord& shown);
    void cancelEditing();
    // A new contact with the form filled from elsewhere (the live pass view);
    // the operator adds the station worked and saves.
    void startNew(const QsoEntry& filled);
    bool isEditing() const { return _editIndex.has_value(); }

    // The parts an operator works with, for tests that drive the page.
    QLineEdit* field(Field field) const { return _fields[field]; }
    QLabel* fieldLabel(Field field) const { return _labels[field]; }
    QLabel* fieldError(Field field) const { return _errors[field]; }
    IconButton* clearCallsignButton() const { return _clearCallsign; }
    IconButton* clockButton() const { return _clock; }
    IconButton* defaultsButton() const { return _defaults; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* viewListButton() const { return _viewList; }
    QPushButton* clearButton() const { return _clear; }
    QPushButton* cancelEditButton() const { return _cancelEdit; }
    QsoStatisticsCard* statisticsCard() const { return _card; }
    QLabel* logNotice() const { return _notice; }
    bool justSaved() const { return _justSaved; }
    bool allFieldsFilled() const { return _allFieldsFilled; }
    bool statisticsLoaded() const { return _statisticsLoaded; }

Q_SIGNALS:
    void editFinished();
    // The statistics were loaded (at start, after a save, a year change or
    // the return from the list).
    void statisticsReloaded();
    // A message-bar text was shown.
    void messageShown(const QString& text);
    // The picture export finished, with or without a message.
    void exportFinished();

private:
    void _checkAllFieldsFilled();
    void _fillCurrentDateTime();
    void _fillSatelliteDefaults();
    void _clearCallsignAndGrid();
    void _clearData();
    QCoro::Task<> _addToQsoList();
    void _viewQsoList();
    QCoro::Task<> _loadStatistics(std::optional<int> year = std::nullopt);
    QCoro::Task<> _exportStatisticsAsImage();
    void _cleanupOldTempFiles();

    bool _validate();
    QsoEntry _entry() const;
    void _setEntry(const QsoEntry& entry);
    void _leaveEditMode();
    void _applyButtons();
    void _showMessage(const QString& text, int seconds = 2);
    // The storage's reason when the log could not be read or the record has
    // moved (long enough to read its path), else the page's own words.
    void _showStorageFailure(const QString& fallback);
    QString _styleSheet() const;

    std::array<QLineEdit*, FieldCount> _fields{};
    std::array<QLabel*, FieldCount> _labels{};
    std::array<QLabel*, FieldCount> _errors{};
    QList<QAction*> _icons;
    QLabel* _heading;
    IconButton* _clearCallsign;
    IconButton* _clock;
    IconButton* _defaults;
    QPushButton* _save;
    QPushButton* _viewList;
    QPushButton* _clear;
    QPushButton* _cancelEdit;
    QLabel* _notice;
    QsoStatisticsCard* _card;
    QScrollArea* _scroll;

    bool _allFieldsFilled = false;
    bool _justSaved = false;
    bool _exporting = false;
    bool _statisticsLoaded = false;
    bool _listOpen = false;
    std::optional<int> _selectedYear;
    std::optional<int> _editIndex;
    QsoRecord _editShown;
    int _editGeneration = 0;
};
