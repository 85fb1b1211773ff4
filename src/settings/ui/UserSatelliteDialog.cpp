/*
 * Shows a dialog that adds or edits one satellite of the user catalogue, with one line edit per
 * row of the fields table. When editing, the line edits are prefilled from the satellite. done()
 * intercepts Save: _store() reads the inputs back into an entry, has the entry parse itself, and
 * adds or replaces it in the catalogue. A refusal from any of those steps keeps the dialog open
 * with the message shown. ask() opens the dialog, awaits finished, and reports whether Save
 * succeeded.
 */
#include "settings/ui/UserSatelliteDialog.h"

#include "catalogue/UserCatalogue.h"
#include "catalogue/UserSatelliteEntry.h"
#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <QCoroSignal>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// One input: the entry member it fills, then its object name, caption and placeholder. The same
// table both builds the inputs and reads them back.
struct Field {
    QString UserSatelliteEntry::*text;
    const char16_t* objectName;
    const char16_t* caption;
    const char16_t* hint;
};

// Rows appear in the form in this order.
const Field fields[] = {
    {&UserSatelliteEntry::noradId, u"noradId", u"NORAD number", u"e.g. 25544"},
    {&UserSatelliteEntry::name, u"name", u"Name", u"e.g. MySat-1"},
    {&UserSatelliteEntry::mode, u"mode", u"Mode", u"e.g. FM (optional)"},
    {&UserSatelliteEntry::uplink, u"uplink", u"Uplink MHz", u"e.g. 145.850 (optional)"},
    {&UserSatelliteEntry::downlink, u"downlink", u"Downlink MHz", u"e.g. 436.795 (optional)"},
    {&UserSatelliteEntry::tone, u"tone", u"Tone Hz", u"e.g. 67.0 (optional)"},
    {&UserSatelliteEntry::beacon, u"beacon", u"Beacon MHz", u"e.g. 437.025 (optional)"},
};

}  // namespace

UserSatelliteDialog::UserSatelliteDialog(std::optional<UserSatellite> editing, QWidget* parent)
    : GradientDialog(u"satellite_alt"_s, editing ? u"Edit Satellite"_s : u"Add Satellite"_s, parent),
      _editing(std::move(editing)),
      _refusal(new QLabel)
{
    // When adding, an empty entry is used, so every input starts blank.
    const UserSatelliteEntry shown = _editing ? UserSatelliteEntry::of(*_editing) : UserSatelliteEntry{};
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 4, 0, 4);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(6);
    // The input style is read from the theme once, at construction.
    const QString inputStyle =
        u"QLineEdit { %1 background: %2; border: 1px solid %3; border-radius: 6px; padding: 0 8px; }"_s.arg(
            FontConstants::globalFontStyle()
                .withSize(13)
                .withWeight(QFont::Normal)
                .withColor(ThemeColors::textPrimary())
                .styleSheet(),
            ThemeColors::inputBackgroundColor().name(QColor::HexArgb), ThemeColors::fieldBorderColor().name());
    for (const Field& f : fields) {
        auto* input = new QLineEdit(shown.*f.text);
        // _store() finds the input again by this name, through field().
        input->setObjectName(QString::fromUtf16(f.objectName));
        input->setPlaceholderText(QString::fromUtf16(f.hint));
        input->setFixedHeight(28);
        input->setMinimumWidth(220);
        input->setStyleSheet(inputStyle);
        auto* caption = new QLabel(QString::fromUtf16(f.caption));
        caption->setStyleSheet(labelStyleSheet(12));
        form->addRow(caption, input);
    }
    bodyLayout()->addLayout(form);
    _refusal->setObjectName(u"refusal"_s);
    _refusal->setWordWrap(true);
    _refusal->setStyleSheet(
        FontConstants::globalFontStyle().withSize(11).withColor(ThemeColors::textError()).styleSheet());
    _refusal->hide();
    bodyLayout()->addWidget(_refusal);
    addButton(u"Cancel"_s, Rejected);
    // Save is the default button, so Enter in an input triggers it.
    addButton(u"Save"_s, Accepted)->setDefault(true);
}

QCoro::Task<bool> UserSatelliteDialog::ask(QWidget* parent, std::optional<UserSatellite> editing)
{
    // Deleted here rather than on close, as ConfirmDialog does: the answer
    // arrives queued on the dialog.
    QPointer<UserSatelliteDialog> dialog = new UserSatelliteDialog(std::move(editing), parent);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The QPointer is null if the dialog was already destroyed, for example with its parent, so
    // deleteLater is only called on a live dialog.
    if (dialog)
        dialog->deleteLater();
    co_return result == Accepted;
}

QLineEdit* UserSatelliteDialog::field(const QString& objectName) const
{
    return findChild<QLineEdit*>(objectName);
}

QString UserSatelliteDialog::refusal() const
{
    // A hidden refusal answers an empty text, even though the label keeps its last message.
    return _refusal->isHidden() ? QString() : _refusal->text();
}

void UserSatelliteDialog::done(int result)
{
    // Only Save is checked; Cancel closes at once.
    if (result == Accepted) {
        // A message means refusal and keeps the dialog open with the typed text intact. No message
        // means the satellite was stored.
        if (const std::optional<QString> refused = _store()) {
            _refusal->setText(*refused);
            _refusal->show();
            return;
        }
    }
    GradientDialog::done(result);
}

std::optional<QString> UserSatelliteDialog::_store()
{
    UserSatelliteEntry entry;
    for (const Field& f : fields)
        entry.*f.text = field(QString::fromUtf16(f.objectName))->text();
    // An entry that does not parse carries its own refusal and touches nothing in the catalogue.
    const UserSatelliteEntry::Read read = entry.read();
    if (!read.satellite)
        return read.refusal;
    UserCatalogue& catalogue = UserCatalogue::instance();
    // The replacement is keyed by the old NORAD number, so an edit may change the number. The
    // catalogue's answer is passed on as is.
    return _editing ? catalogue.replace(_editing->noradId, *read.satellite) : catalogue.add(*read.satellite);
}
