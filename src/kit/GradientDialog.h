#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A modal dialog on the theme's dialog gradient: rounded corners, a 2-pixel
// frame, an icon and a bold title on top, the body, then a row of buttons at
// the right. Information and confirmation dialogs are built on it.
class GradientDialog : public QDialog
{
    Q_OBJECT
public:
    GradientDialog(const QString& glyph, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QVBoxLayout* bodyLayout() const { return _body; }
    // A button at the right of the bottom row; clicking it closes the dialog
    // with the given result.
    QPushButton* addButton(const QString& text, int result);
    QPushButton* button(const QString& text) const;

    static constexpr int kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Text colour and font for labels of the body.
    static QString labelStyleSheet(int pixelSize, bool bold = false);
    // For dialogs that draw their own heading.
    void hideHeader();

private:
    QWidget* _header;
    QLabel* _title;
    QVBoxLayout* _body;
    QHBoxLayout* _buttons;
};
