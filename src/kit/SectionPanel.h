#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// A titled panel: rounded body in the theme's panel colour, a header strip
// with the bold title, and the content inside a 10-pixel margin. In the dark
// scheme the panel has a thin frame.
class SectionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SectionPanel(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* contentLayout() const { return _content; }
    QString title() const;
    // Re-reads the theme (colours of the panel and the title).
    void rebuild();

    static constexpr int kRadius = 12;
    static constexpr int kHeaderHeight = 32;
    static constexpr int kMargin = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _title;
    QVBoxLayout* _content;
};
