/*
 * A page pushed over the shell: an app bar with the caller's leading widget and a back button,
 * above the page body on the shared backdrop. The back button and Escape both lead to close(),
 * which pops through the navigator. rebuild() re-applies the title in the current language.
 */
#include "kit/PushedPage.h"

#include "core/GlobalData.h"
#include "kit/AppBar.h"
#include "kit/Background.h"
#include "kit/IconButton.h"
#include "kit/Navigator.h"
#include "kit/Shades.h"

#include <QKeySequence>
#include <QShortcut>
#include <QVBoxLayout>

PushedPage::PushedPage(QString englishTitle, QString arabicTitle, QWidget* leading, QWidget* parent)
    : Page(parent),
      _englishTitle(std::move(englishTitle)),
      _arabicTitle(std::move(arabicTitle)),
      _appBar(new AppBar),
      _back(new IconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"))),
      _body(new QVBoxLayout)
{
    _appBar->setLeadingWidget(leading);
    _appBar->addAction(_back);
    _back->setObjectName(QStringLiteral("back"));
    connect(_back, &IconButton::clicked, this, &PushedPage::close);
    // The desktop's way back, in place of a phone's back gesture.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &PushedPage::close);

    auto* content = new QWidget;
    content->setLayout(_body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_appBar);
    layout->addWidget(new Background(content), 1);
    rebuild();
}

void PushedPage::rebuild()
{
    _appBar->setTitle(isEnglish ? _englishTitle : _arabicTitle);
    _appBar->rebuild();
    _back->setColor(QColor::fromRgb(Shade::white));
    update();
}

void PushedPage::close()
{
    // Pops only when this page is on top, so a click or Escape that reaches a covered page, or a
    // second one after the page has left, pops nothing.
    if (Navigator::instance().top() == this)
        Navigator::instance().pop();
}
