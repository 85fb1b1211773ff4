/*
 * Builds a frameless, translucent modal dialog with a title, a labelled line edit and Cancel and
 * Go buttons, and paints its own rounded gradient box above a soft shadow. The layout's margins
 * add shadowRoom to the inner padding, and paintEvent removes the same margins to find the box, so
 * the widgets sit inside what is painted. Enter in the field and Go both go through _submit, which
 * reads the text, accepts the dialog and then emits submitted. Cancel only rejects. present
 * creates an instance that deletes itself on close and opens it with QDialog::open.
 */
#include "map/ui/GridInputDialog.h"

#include "kit/MapDetailsColors.h"
#include "kit/RoundedWindowShape.h"
#include "kit/StyleSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Corner radius shared by the window shape and the painted box.
constexpr int radius = 12;
// Room around the box for its soft shadow.
const QMargins shadowRoom{10, 8, 10, 14};
}  // namespace

GridInputDialog::GridInputDialog(QWidget* parent)
    : QDialog(parent),
      _field(new QLineEdit),
      _cancel(new QPushButton(QStringLiteral("Cancel"))),
      _go(new QPushButton(QStringLiteral("Go")))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Enter Grid Location"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    RoundedWindowShape::apply(this, radius, shadowRoom);
    // 360 for the box itself plus the shadow room on the left and right, 10 + 10, which gives 380.
    setMinimumWidth(360 + shadowRoom.left() + shadowRoom.right());

    auto* title = new QLabel(QStringLiteral("Enter Grid Location"));
    title->setStyleSheet(StyleSheet::text(16, QFont::Bold, MapDetailsColors::dialogTitle()));
    auto* fieldLabel = new QLabel(QStringLiteral("grid or (lat/lon)"));
    fieldLabel->setStyleSheet(StyleSheet::text(13, QFont::Bold, MapDetailsColors::dialogFieldLabel()));
    // The label is tied to the field it describes.
    fieldLabel->setBuddy(_field);

    _field->setPlaceholderText(QStringLiteral("e.g. KN22ab34 or 40.7128,-74.0060"));
    QPalette palette = _field->palette();
    palette.setColor(QPalette::PlaceholderText, MapDetailsColors::dialogHint());
    _field->setPalette(palette);
    // %1 is a whole text-style fragment from StyleSheet::text. %2 to %4 are the fill, the outline
    // and the focused outline colours.
    _field->setStyleSheet(
        QStringLiteral("QLineEdit { %1 background: %2; border: 1.5px solid %3; border-radius: 8px; padding: 8px 10px; }"
                       "QLineEdit:focus { border: 2px solid %4; }")
            .arg(StyleSheet::text(14, QFont::Normal, MapDetailsColors::dialogFieldText()),
                 StyleSheet::color(MapDetailsColors::dialogFieldFill()),
                 StyleSheet::color(MapDetailsColors::dialogFieldOutline()),
                 StyleSheet::color(MapDetailsColors::dialogFieldFocusOutline())));
    connect(_field, &QLineEdit::returnPressed, this, &GridInputDialog::_submit);

    // Built here rather than by the kit's filled button, whose fill is
    // opaque: "Cancel" sits on a translucent white.
    const QString buttonStyle =
        QStringLiteral("QPushButton { %1 background: %2; border: none; border-radius: 8px; padding: 6px 16px; }");
    const QString buttonText = StyleSheet::text(13, QFont::Bold, MapDetailsColors::dialogButtonText());
    _cancel->setStyleSheet(buttonStyle.arg(buttonText, StyleSheet::color(MapDetailsColors::dialogCancelFill())));
    _go->setStyleSheet(buttonStyle.arg(buttonText, StyleSheet::color(MapDetailsColors::dialogGoFill())));
    // With autoDefault off, neither button becomes the dialog's default, so Enter in the field is
    // handled only through returnPressed.
    for (QPushButton* button : {_cancel, _go}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_go, &QPushButton::clicked, this, &GridInputDialog::_submit);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(_cancel);
    buttons->addWidget(_go);

    auto* layout = new QVBoxLayout(this);
    // The shadow room plus 20 px of padding on each side, so the content starts inside the painted
    // box.
    layout->setContentsMargins(shadowRoom + QMargins(20, 20, 20, 20));
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(16);
    layout->addWidget(fieldLabel);
    layout->addSpacing(4);
    layout->addWidget(_field);
    layout->addSpacing(16);
    layout->addLayout(buttons);

    // Focused at once, so typing can start without a click.
    QTimer::singleShot(0, _field, qOverload<>(&QWidget::setFocus));
    _field->setFocus();
}

GridInputDialog* GridInputDialog::present(QWidget* parent)
{
    auto* dialog = new GridInputDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void GridInputDialog::_submit()
{
    const QString text = _field->text();
    // The text is read before accept, so the emitted value does not depend on the field after
    // closing. Listeners receive submitted with the dialog already accepted.
    accept();
    Q_EMIT submitted(text);
}

void GridInputDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom));
    painter.setPen(Qt::NoPen);
    // Five shadow layers, with spread 10, 8, 6, 4 and 2. Each is shifted 4 px down and grown by
    // half its spread. Alpha is scaled by 0.25 * (1 - spread / 12): spread 10 gives about 0.042
    // and spread 2 about 0.208, so the edge is faintest.
    for (int spread = 10; spread > 0; spread -= 2) {
        QColor shadow = MapDetailsColors::dialogShadow();
        shadow.setAlphaF(shadow.alphaF() * 0.25 * (1.0 - spread / 12.0));
        painter.setBrush(shadow);
        painter.drawRoundedRect(box.translated(0, 4).adjusted(-spread / 2.0, -spread / 2.0, spread / 2.0, spread / 2.0),
                                radius + spread / 2.0, radius + spread / 2.0);
    }
    // The gradient runs diagonally from the box's top-left corner to its bottom-right corner.
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, MapDetailsColors::dialogGradientStart());
    gradient.setColorAt(1, MapDetailsColors::dialogGradientEnd());
    painter.setBrush(gradient);
    painter.setPen(QPen(MapDetailsColors::dialogBorder(), 2));
    // Inset by 1 so that the 2 px border stays inside the box.
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
}
