/*
 * Shows the operator's own satellites from UserCatalogue, one row each with edit and remove
 * buttons. Below them are an add button, an element-file import, and a label for the entries the
 * catalogue skipped. Each change that succeeds, from the dialog, the import or a removal, goes
 * through changed. changed rebuilds every row from the catalogue and then notifies
 * SatelliteSettingsNotifier. The dialogs are awaited as coroutines, and each handler checks a
 * QPointer to the section before touching it afterwards.
 */
#include "settings/ui/MySatellitesSection.h"

#include "catalogue/UserCatalogue.h"
#include "kit/ConfirmDialog.h"
#include "kit/FontConstants.h"
#include "kit/IconButton.h"
#include "kit/ThemeColors.h"
#include "settings/ChangeNotifier.h"
#include "settings/ui/UserSatelliteDialog.h"
#include "sources/ui/ElementFileImport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// "NORAD 43017 · FM · up 435.250 · down 145.960 · beacon 145.960"
QString details(const UserSatellite& s)
{
    // The NORAD number always comes first; every other part is added only when it has a value, and
    // the parts are joined with a middle dot.
    QStringList parts{u"NORAD "_s + QString::number(s.noradId)};
    if (s.radio) {
        // An empty text and "N/A" both count as no value, so neither adds a part.
        const auto given = [](const QString& text) { return !text.isEmpty() && text != u"N/A"_s; };
        if (given(s.radio->mode))
            parts << s.radio->mode;
        if (given(s.radio->txFreq))
            parts << u"up "_s + s.radio->txFreq;
        if (given(s.radio->rxFreq))
            parts << u"down "_s + s.radio->rxFreq;
        if (given(s.radio->tone))
            parts << u"tone "_s + s.radio->tone;
    }
    // The beacon sits outside the radio block, so it is shown even for a satellite without radio
    // data; unlike the radio fields it is not checked for "N/A".
    if (!s.beacon.isEmpty())
        parts << u"beacon "_s + s.beacon;
    return parts.join(u" · "_s);
}

}  // namespace

MySatellitesSection::MySatellitesSection(SettingsForm& form)
    : SettingsSection(u"My Satellites"_s, form),
      _rows(new QVBoxLayout),
      _empty(new QLabel),
      _problems(new QLabel)
{
    _empty->setObjectName(u"mySatellitesNote"_s);
    // The note is shown only while the catalogue holds no satellite; showList sets its visibility.
    _empty->setText(u"Add any satellite by its NORAD number, or import a three-line element file."_s);
    _empty->setWordWrap(true);
    _problems->setObjectName(u"mySatellitesProblems"_s);
    _problems->setWordWrap(true);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(2);
    contentLayout()->addWidget(_empty);
    contentLayout()->addLayout(_rows);
    contentLayout()->addWidget(_problems);

    auto* add = new QPushButton(u"Add Satellite…"_s);
    add->setObjectName(u"addSatellite"_s);
    connect(add, &QPushButton::clicked, this, [this] { addSatellite(); });
    auto* import = new ElementFileImport(ElementFileImport::Adds::Satellites);
    // A successful import takes the same changed path as the dialogs, so the rows are rebuilt and
    // the notifier fires.
    connect(import, &ElementFileImport::satellitesAdded, this, &MySatellitesSection::changed);
    contentLayout()->addWidget(add, 0, Qt::AlignLeft);
    contentLayout()->addWidget(import);
    // The constructor fills the rows once; after that only changed rebuilds them.
    showList();
}

void MySatellitesSection::showList()
{
    // takeAt(0) until it answers null empties the layout. Deleting each row widget also deletes
    // its buttons, and with them the connections whose lambdas hold an old number.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const UserCatalogue& catalogue = UserCatalogue::instance();
    for (const UserSatellite& s : catalogue.satellites()) {
        auto* row = new QWidget;
        // The object name carries the NORAD number, e.g. mySatellite_43017 for number 43017.
        row->setObjectName(u"mySatellite_"_s + QString::number(s.noradId));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* name = new QLabel(s.name);
        name->setObjectName(u"mySatelliteName"_s);
        auto* more = new QLabel(details(s));
        more->setObjectName(u"mySatelliteDetails"_s);
        texts->addWidget(name);
        texts->addWidget(more);
        auto* edit = new IconButton(u"edit"_s, u"Edit "_s + s.name);
        edit->setToolTip(u"Edit"_s);
        auto* remove = new IconButton(u"delete"_s, u"Remove "_s + s.name);
        remove->setToolTip(u"Remove"_s);
        // The lambdas capture only the number, not a reference into the catalogue's list. Edit and
        // remove look the satellite up again when clicked.
        const qint64 id = s.noradId;
        connect(edit, &IconButton::clicked, this, [this, id] { editSatellite(id); });
        connect(remove, &IconButton::clicked, this, [this, id] { removeSatellite(id); });
        layout->addLayout(texts, 1);
        layout->addWidget(edit);
        layout->addWidget(remove);
        _rows->addWidget(row);
    }
    _empty->setVisible(catalogue.satellites().isEmpty());
    // The problems text names the catalogue file and then lists one skipped entry per line; with
    // no problems the label is blanked and hidden.
    _problems->setText(catalogue.problems().isEmpty()
                           ? QString()
                           : u"Skipped in %1:\n"_s.arg(catalogue.filePath()) + catalogue.problems().join(u'\n'));
    _problems->setVisible(!catalogue.problems().isEmpty());
    // The new labels and buttons arrive unstyled, and restyle styles them by object name, so it
    // runs after every rebuild.
    restyle();
}

void MySatellitesSection::changed()
{
    showList();
    SatelliteSettingsNotifier().notify();
}

QCoro::Task<> MySatellitesSection::addSatellite()
{
    QPointer<MySatellitesSection> self(this);
    // nullopt asks the dialog for a new satellite; editSatellite passes the one it found. The list
    // refreshes only if the section still exists and the dialog reports a save.
    const bool saved = co_await UserSatelliteDialog::ask(this, std::nullopt);
    if (self && saved)
        changed();
}

QCoro::Task<> MySatellitesSection::editSatellite(qint64 noradId)
{
    const QList<UserSatellite>& all = UserCatalogue::instance().satellites();
    const auto it =
        std::find_if(all.begin(), all.end(), [noradId](const UserSatellite& s) { return s.noradId == noradId; });
    // A number not found in the catalogue ends the edit without a dialog.
    if (it == all.end())
        co_return;
    QPointer<MySatellitesSection> self(this);
    const bool saved = co_await UserSatelliteDialog::ask(this, *it);
    if (self && saved)
        changed();
}

QCoro::Task<> MySatellitesSection::removeSatellite(qint64 noradId)
{
    const QList<UserSatellite>& all = UserCatalogue::instance().satellites();
    const auto it =
        std::find_if(all.begin(), all.end(), [noradId](const UserSatellite& s) { return s.noradId == noradId; });
    if (it == all.end())
        co_return;
    // The name is copied before the await, so the iterator into the catalogue's list is not used
    // once the dialog has run.
    const QString name = it->name;
    QPointer<MySatellitesSection> self(this);
    const bool confirmed = co_await ConfirmDialog::ask(
        this, u"Remove Satellite"_s,
        u"Remove \"%1\" from My Satellites? Reminders and logged QSOs that name it are kept."_s.arg(name));
    if (!self || !confirmed)
        co_return;
    // remove answers a message only on failure. A failure is shown in the problems label and
    // leaves the rows as they were, with no notification; the next showList replaces that text.
    if (const std::optional<QString> failure = UserCatalogue::instance().remove(noradId)) {
        _problems->setText(*failure);
        _problems->show();
        co_return;
    }
    changed();
}

void MySatellitesSection::restyle()
{
    SettingsSection::restyle();
    const TextStyle base = FontConstants::globalFontStyle();
    for (QLabel* label : findChildren<QLabel*>(u"mySatelliteName"_s))
        label->setStyleSheet(
            base.withSize(13).withWeight(QFont::DemiBold).withColor(ThemeColors::textPrimary()).styleSheet());
    for (QLabel* label : findChildren<QLabel*>(u"mySatelliteDetails"_s))
        label->setStyleSheet(
            base.withSize(11).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet());
    // The empty-list note and the problems label share the details' smaller secondary style.
    for (QLabel* label : {_empty, _problems})
        label->setStyleSheet(
            base.withSize(11).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet());
    // findChildren without a name takes every IconButton under the section, not only the rows'
    // edit and remove buttons.
    for (IconButton* button : findChildren<IconButton*>())
        button->setColor(ThemeColors::infoIconColor());
}
