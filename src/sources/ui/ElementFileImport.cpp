/*
 * Shows a button and an outcome label. Picking a file hands it to the shared element source's
 * import. In Satellites mode, the sets that were read are then offered to the user catalogue.
 * Either way, the label gets a count, the file name, and up to three of the lines that were
 * skipped, followed by how many more there were.
 */
#include "sources/ui/ElementFileImport.h"

#include "catalogue/UserCatalogue.h"
#include "sources/DataSources.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The first lines that did not read, then how many more: a damaged
// catalogue file could name thousands.
constexpr int shownProblems = 3;

// For example, (1, "set", "sets") gives "1 set", and 0 gives "0 sets".
QString countText(int n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

int lineOf(const QString& problem)
{
    return problem.section(u':', 0, 0).section(u' ', 1).toInt();
}

}  // namespace

ElementFileImport::ElementFileImport(Adds adds, QWidget* parent) : QWidget(parent), _adds(adds), _outcome(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    // The mode chooses the button's caption, object name and tooltip.
    const bool satellites = adds == Adds::Satellites;
    auto* button = new QPushButton(satellites ? u"Import Element File…"_s : u"Load Element File…"_s);
    button->setObjectName(satellites ? u"importSatellites"_s : u"loadElementFile"_s);
    button->setToolTip(satellites ? u"Adds every satellite named in a three-line element file, with its elements"_s
                                  : u"Orbital elements from a two- or three-line file, used instead of asking N2YO"_s);
    _outcome->setObjectName(u"elementFileOutcome"_s);
    _outcome->setWordWrap(true);
    _outcome->hide();
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(_outcome);
    connect(button, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, u"Load Element File"_s, QString(),
                                                          u"Element sets (*.txt *.tle *.3le);;All files (*)"_s);
        // A cancelled file dialog answers an empty path and changes nothing.
        if (!path.isEmpty())
            importFile(path);
    });
}

void ElementFileImport::importFile(const QString& path)
{
    // The element sets are stored in both modes, before any satellite is added.
    const FileElementSource::Import result = DataSources::shared()->elements()->import(path);
    QString text;
    QStringList problems = result.problems;
    // A failure of the whole file still shows any per-line problems below the message.
    if (!result.failure.isEmpty()) {
        text = u"No element sets loaded: "_s + result.failure;
    } else if (_adds == Adds::Satellites) {
        QList<UserCatalogue::Named> named;
        for (const ElementFileReader::Set& set : result.sets)
            named.append({set.elements.catalogueNumber, set.name, set.line});
        const UserCatalogue::Added added = UserCatalogue::instance().addAll(named);
        if (!added.failure.isEmpty()) {
            text = u"No satellites added: "_s + added.failure;
        } else {
            text = countText(added.added, u"satellite"_s, u"satellites"_s) + u" added from "_s +
                   QFileInfo(path).fileName();
            if (added.known > 0)
                text += u", "_s + QString::number(added.known) + u" already known"_s;
            // The signal is emitted only when at least one satellite is new.
            if (added.added > 0)
                Q_EMIT satellitesAdded();
        }
        // Merges the reader's and the catalogue's problems by line number. The sort is stable, so
        // for equal lines the reader's problems stay first.
        problems += added.problems;
        std::stable_sort(problems.begin(), problems.end(),
                         [](const QString& a, const QString& b) { return lineOf(a) < lineOf(b); });
    } else {
        text = countText(result.stored, u"element set"_s, u"element sets"_s) + u" loaded from "_s +
               QFileInfo(path).fileName();
    }
    if (!problems.isEmpty()) {
        // For example, five problems give "; 5 sets skipped:", then three lines, then "and 2
        // more".
        text += u"; "_s + countText(int(problems.size()), u"set"_s, u"sets"_s) + u" skipped:"_s;
        for (qsizetype i = 0; i < std::min<qsizetype>(shownProblems, problems.size()); ++i)
            text += u"\n"_s + problems[i];
        if (problems.size() > shownProblems)
            text += u"\nand %1 more"_s.arg(problems.size() - shownProblems);
    }
    _outcome->setText(text);
    _outcome->show();
}

QString ElementFileImport::outcome() const
{
    return _outcome->text();
}
