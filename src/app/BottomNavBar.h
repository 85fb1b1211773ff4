#pragma once

#include <QWidget>

// The shell's bottom navigation bar: one item per tab, a white glyph in a
// filled circle over its label; the selected item's label is larger and bold.
class BottomNavBar : public QWidget
{
    Q_OBJECT
public:
    struct Item {
        QString glyph;  // ligature name in the Material Icons font
        QString english;
        QString arabic;
        bool outlined = false;  // the font has filled glyphs only: outline drawn by stroking
    };

    explicit BottomNavBar(QList<Item> items, QWidget* parent = nullptr);

    int currentIndex() const { return _current; }
    void setCurrentIndex(int index);
    // The language or theme changed.
    void rebuild();
    int count() const { return int(_items.size()); }
    QString label(int index) const;  // in the current language
    QRect itemRect(int index) const;
    QSize sizeHint() const override;

    static QColor circleColor();
    static QColor selectedColor();
    static QColor unselectedColor();

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _describe();

    QList<Item> _items;
    int _current = 0;
};
