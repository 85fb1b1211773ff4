#pragma once

#include "kit/PushedPage.h"
#include "qso/QsoImportBatch.h"
#include "qso/QsoListFilter.h"
#include "qso/QsoRecord.h"

#include <QCoroTask>

class QLineEdit;
class QListView;
class QMenu;
class QStackedWidget;
class QToolButton;
class QsoCardDelegate;
class QsoListModel;
class IconButton;
class QLabel;

// The whole QSO log as a list of cards, newest first, with a callsign and a
// satellite filter. From it the operator edits or deletes a contact, imports
// contacts from JSON or ADIF files, and shares the shown contacts as a
// picture, CSV, JSON, both files together, or ADIF. Opened from the New QSO
// page. The list view creates nothing per record: a 20 000-contact log
// paints only the cards in sight.
class MyQsoListPage : public PushedPage
{
    Q_OBJECT
public:
    explicit MyQsoListPage(QWidget* parent = nullptr);

    // Reads the log anew and shows all of it; the filter texts stay but are
    // applied again only when one changes.
    QCoro::Task<> _loadQsos();
    void _applyFilters();
    void _clearFilters();

    // `row`: the card's position among the shown records. Edits open the
    // edit page over the list, which reloads when it closes.
    void _editQso(int row);
    QCoro::Task<> _showDeleteConfirmation(int row);
    QCoro::Task<> _deleteQso(QsoRecord shown);

    QCoro::Task<> _importFromJson();
    QCoro::Task<> _importFromAdif();
    QCoro::Task<> _shareAsImage();
    QCoro::Task<> _shareAsCsv();
    QCoro::Task<> _shareAsJson();
    QCoro::Task<> _shareViaEmail();
    QCoro::Task<> _shareAsAdif();

    // The parts an operator works with, for tests that drive the page.
    const QList<QsoRecord>& allRecords() const;
    QList<QsoRecord> shownRecords() const;
    bool isLoading() const { return _loading; }
    bool isExporting() const { return _exporting; }
    QLineEdit* callsignFilter() const { return _callsignFilter; }
    QLineEdit* satelliteFilter() const { return _satelliteFilter; }
    IconButton* clearFiltersButton() const { return _clearButton; }
    QToolButton* actionButton() const { return _actionButton; }
    QListView* listView() const { return _list; }
    QLabel* emptyText() const { return _emptyText; }
    QsoCardDelegate* cardDelegate() const { return _delegate; }

    void rebuild() override;

private:
    void _showState();
    void _fillMenu();
    void _showMessage(const QString& text);
    // The record's position in the whole log: the first with its callsign,
    // date, time and satellite; none when the log no longer holds it.
    std::optional<int> _positionInLog(const QsoRecord& record) const;
    QCoro::Task<> _import(QString title, QString extension, QsoImportBatch (*read)(const QByteArray&));
    using Share = QCoro::Task<std::optional<QString>> (*)(QList<QsoRecord>, QPointer<QWidget>);
    QCoro::Task<> _shareFiles(Share share);

    QsoListFilter _filter;
    bool _loading = true;
    bool _exporting = false;
    bool _editorOpen = false;

    QLineEdit* _callsignFilter;
    QLineEdit* _satelliteFilter;
    IconButton* _clearButton;
    QStackedWidget* _views;
    QLabel* _emptyText;
    QListView* _list;
    QsoListModel* _model;
    QsoCardDelegate* _delegate;
    QToolButton* _actionButton;
    QMenu* _menu;
};
