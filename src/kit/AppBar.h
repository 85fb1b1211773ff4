#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;

// A title bar: a 70-pixel leading area (the request-counter gauge), a
// centred title and, on the right, room for actions. Used by the shell and
// by the pages pushed over it.
class AppBar : public QWidget
{
    Q_OBJECT
public:
    explicit AppBar(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setLeadingWidget(QWidget* widget);
    void addAction(QWidget* widget);
    void rebuild();

    static constexpr int kLeadingWidth = 70;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _leading;
    QLabel* _title;
    QWidget* _actions;
};
