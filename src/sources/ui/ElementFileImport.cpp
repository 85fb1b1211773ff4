#include "sources/ui/ElementFileImport.h"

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

QString countText(int n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

}  // namespace

ElementFileImport::ElementFileImport(QWidget* parent) : QWidget(parent), _outcome(new QLabel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* button = new QPushButton(u"Load Element File…"_s);
    button->setObjectName(u"loadElementFile"_s);
    button->setToolTip(u"Orbital elements from a two- or three-line file, used instead of asking N2YO"_s);
    _outcome->setObjectName(u"elementFileOutcome"_s);
    _outcome->setWordWrap(true);
    _outcome->hide();
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addWidget(_outcome);
    connect(button, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, u"Load Element File"_s, QString(),
                                                          u"Element sets (*.txt *.tle *.3le);;All files (*)"_s);
        if (!path.isEmpty())
            importFile(path);
    });
}

void ElementFileImport::importFile(const QString& path)
{
    const FileElementSource::Import result = DataSources::shared()->elements()->import(path);
    QString text;
    if (!result.failure.isEmpty()) {
        text = u"No element sets loaded: "_s + result.failure;
    } else {
        text = countText(result.stored, u"element set"_s, u"element sets"_s) + u" loaded from "_s +
               QFileInfo(path).fileName();
        if (!result.problems.isEmpty()) {
            text += u"; "_s + countText(int(result.problems.size()), u"set"_s, u"sets"_s) + u" skipped:"_s;
            for (qsizetype i = 0; i < std::min<qsizetype>(shownProblems, result.problems.size()); ++i)
                text += u"\n"_s + result.problems[i];
            if (result.problems.size() > shownProblems)
                text += u"\nand %1 more"_s.arg(result.problems.size() - shownProblems);
        }
    }
    _outcome->setText(text);
    _outcome->show();
}

QString ElementFileImport::outcome() const
{
    return _outcome->text();
}
