#pragma once

#include <QWidget>

// A page of the window: a tab of the shell or a page pushed over it. The
// shell calls rebuild() after the language or the theme changed; a page then
// re-reads isEnglish and ThemeColors and redraws its texts and
// colours, keeping its state (form contents, lists, timers).
class Page : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void rebuild() { update(); }
};
