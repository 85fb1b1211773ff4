/*
 * Builds and paints one pass card. The constructor derives a PassCardModel from the record, builds
 * the chip list, fixes the height and places the chips and child widgets. paintEvent then draws
 * the panel, chips, main row, optional radio row and element-age chip with a QPainter, each one
 * only when the dirty rectangle touches it. Every row rectangle is chained from the panel
 * rectangle: the main row sits below the top row, the radio row below the main row, and the age
 * chip below whichever of those two is last. The four action buttons and the compass are the only
 * child widgets, and their clicks are re-emitted as signals that carry the record.
 */
#include "passes/ui/PassCard.h"

#include "kit/Chip.h"
#include "kit/FontConstants.h"
#include "kit/ThemeColors.h"
#include "orbit/ElementAge.h"
#include "passes/PassQuality.h"
#include "passes/ui/AzimuthCompass.h"
#include "passes/ui/PassActionButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Outer gap below the panel (the next card starts 6 px lower); the soft
// shadow is drawn into it.
constexpr int kGapBelow = 6;
// Horizontal margin between the widget edge and the panel, on each side.
constexpr int kSide = 2;
constexpr int kPadH = 10;
constexpr int kPadV = 8;
// The top row is exactly as tall as a button, so the chips and buttons share one line. A chip is
// centred in it at (22 - 18) / 2 = 2 pixels down.
constexpr int kTopRow = PassActionButton::kSide;
constexpr int kChipHeight = 18;
constexpr int kChipPad = 7;
constexpr int kChipSpacing = 5;
constexpr int kButtonSpacing = 5;
constexpr int kRowGap = 6;
// Tall enough for the label line plus two value lines (14 + 1 + 17 + 17 = 49), and for the compass
// under its label (14 + 4 + 30 = 48).
constexpr int kMainRow = 52;
constexpr int kRadioRow = 20;
constexpr int kLabelLine = 14;
constexpr int kValueLine = 17;
constexpr int kCompassSize = 30;
constexpr int kCompassMargin = 4;

// The colour is read from the theme on every paint, so a palette change shows up at the next
// repaint.
QColor labelColor()
{
    return ThemeColors::cardLabelAccent();
}

QColor valueColor()
{
    return ThemeColors::cardText();
}

// Starts from the global font style and overrides only the pixel size and weight.
QFont styleFont(int pixelSize, QFont::Weight weight)
{
    QFont font = FontConstants::globalFontStyle().font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

// _timeUntil is computed from _model in the initialiser list. This relies on _model being declared
// before _timeUntil, because members are initialised in declaration order.
PassCard::PassCard(const PassRecord& record, int index, const PassPageContext& page, const QDateTime& now,
                   QWidget* parent)
    : QWidget(parent),
      _record(record),
      _index(index),
      _pageKind(page.kind()),
      _model(PassCardModel::from(record, index, page)),
      _timeUntil(_model.timeUntil(now.toMSecsSinceEpoch())),
      _chipFont(styleFont(10, QFont::Bold)),
      _labelFont(styleFont(10, QFont::Bold)),
      _valueFont(styleFont(11, QFont::DemiBold)),
      _radioFont(styleFont(10, QFont::DemiBold))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // When the model gives no element age, _elementAge stays empty. That drops the age row from
    // sizeHint, painting and detailTexts.
    if (const auto age = _model.elementAgeDays(now.toMSecsSinceEpoch())) {
        _elementAge = ElementAge::text(*age);
        _elementsStale = ElementAge::isStale(*age);
    }

    _compass = new AzimuthCompass(_model.aosAzimuth, _model.losAzimuth, kCompassSize, this);
    _compass->setTappable(true);
    _compass->setToolTip(u"Sky path"_s);
    _reminderButton =
        new PassActionButton(u"notifications_none"_s, Shade::grey600, Shade::grey200, u"Reminder"_s, this);
    _calendarButton =
        new PassActionButton(u"calendar_today"_s, Shade::green700, Shade::green100, u"Add to calendar"_s, this);
    _detailsButton = new PassActionButton(u"info_outline"_s, Shade::blue700, Shade::blue100, u"Pass details"_s, this);
    _liveButton = new PassActionButton(u"settings_input_antenna"_s, Shade::purple700, Shade::purple100,
                                       u"Live pass view"_s, this);

    connect(_compass, &AzimuthCompass::tapped, this, [this] { Q_EMIT compassRequested(_record); });
    connect(_reminderButton, &QAbstractButton::clicked, this, [this] { Q_EMIT reminderRequested(_record); });
    connect(_calendarButton, &QAbstractButton::clicked, this, [this] { Q_EMIT calendarRequested(_record); });
    connect(_detailsButton, &QAbstractButton::clicked, this, [this] { Q_EMIT detailsRequested(_record, _index); });
    connect(_liveButton, &QAbstractButton::clicked, this, [this] { Q_EMIT liveRequested(_record); });

    // The chips must exist before sizeHint, because sizeHint takes its width from minimumSizeHint,
    // which sums the chip widths. The chips and children are then placed for the current size, and
    // resizeEvent places them again after each resize.
    _buildChips();
    setFixedHeight(sizeHint().height());
    _placeChips();
    _placeChildren();
}

void PassCard::setReminderActive(bool active)
{
    _reminderActive = active;
    if (active)
        _reminderButton->setLook(u"notifications_active"_s, Shade::orange700, Shade::orange100);
    else
        _reminderButton->setLook(u"notifications_none"_s, Shade::grey600, Shade::grey200);
}

// The string comparison keeps an unchanged text from causing any repaint. The union of the old and
// new chip rectangles is repainted, so a chip that shrinks (for example from "in 10 min" to "in 9
// min") also clears its old right edge. Only the width changes, because the time chip is the last
// one and no other chip follows it.
bool PassCard::updateCountdown(const QDateTime& now)
{
    QString text = _model.timeUntil(now.toMSecsSinceEpoch());
    if (text == _timeUntil)
        return false;
    _timeUntil = std::move(text);
    // _chips always ends with the time-until chip, because _buildChips appends it last
    // unconditionally.
    PaintedChip& chip = _chips.last();
    const QRect before = chip.rect;
    chip.text = _timeUntil;
    chip.rect.setWidth(_chipWidth(_timeUntil));
    update(before.united(chip.rect));
    return true;
}

QStringList PassCard::chipTexts() const
{
    QStringList texts;
    for (const PaintedChip& chip : _chips)
        texts << chip.text;
    return texts;
}

QStringList PassCard::detailTexts() const
{
    // The element age is appended only when it is non-empty.
    return QStringList{u"Path"_s,           u"AOS"_s,    _model.aosTime, _model.aosDirection, u"LOS"_s, _model.losTime,
                       _model.losDirection, _model.date, u"Duration"_s,  _model.duration} +
           _model.radioTexts() + (_elementAge.isEmpty() ? QStringList() : QStringList{_elementAge});
}

// Rebuilding the chips re-reads the theme colours of the one-satellite max-elevation chip. The
// card height and the button positions are left unchanged.
void PassCard::rebuild()
{
    _buildChips();
    _placeChips();
    update();
}

QSize PassCard::sizeHint() const
{
    // Base height 8 + 22 + 6 + 52 + 8 + 6 = 102. The radio row adds 26 and the element age adds
    // 24, for at most 152.
    int height = kPadV + kTopRow + kRowGap + kMainRow + kPadV + kGapBelow;
    if (_model.radio)
        height += kRowGap + kRadioRow;
    if (!_elementAge.isEmpty())
        height += kRowGap + kChipHeight;
    return {minimumSizeHint().width(), height};
}

QSize PassCard::minimumSizeHint() const
{
    int chips = 0;
    for (const PaintedChip& chip : _chips)
        chips += chip.rect.width() + kChipSpacing;
    // Four 22-pixel buttons with three 5-pixel gaps take 103 pixels.
    const int buttons = 4 * PassActionButton::kSide + 3 * kButtonSpacing;
    // The width is the panel margins (4) plus the padding (20), every chip with its trailing
    // spacing, a 12-pixel gap before the buttons, and the buttons themselves.
    return {2 * kSide + 2 * kPadH + chips + 12 + buttons, kPadV * 2 + kTopRow + kRowGap + kMainRow + kGapBelow};
}

void PassCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _placeChips();
    _placeChildren();
}

QRect PassCard::_panelRect() const
{
    // The bottom kGapBelow pixels are kept out of the panel; the shadow is drawn into them.
    return rect().adjusted(kSide, 0, -kSide, -kGapBelow);
}

QRect PassCard::_mainRowRect() const
{
    const QRect panel = _panelRect();
    return QRect(panel.left() + kPadH, panel.top() + kPadV + kTopRow + kRowGap, panel.width() - 2 * kPadH, kMainRow);
}

QRect PassCard::_radioRowRect() const
{
    const QRect main = _mainRowRect();
    // QRect::bottom() is top + height - 1, so the +1 starts the next row right after the previous
    // one.
    return QRect(main.left(), main.bottom() + 1 + kRowGap, main.width(), kRadioRow);
}

QRect PassCard::_elementAgeRect() const
{
    const QRect above = _model.radio ? _radioRowRect() : _mainRowRect();
    return QRect(above.left(), above.bottom() + 1 + kRowGap, _chipWidth(_elementAge), kChipHeight);
}

int PassCard::_chipWidth(const QString& text) const
{
    // The chip width is the text advance plus 7 pixels of padding on each side.
    return QFontMetrics(_chipFont).horizontalAdvance(text) + 2 * kChipPad;
}

// The chips, from left to right: pass number, satellite name when present, maximum elevation when
// present, quality, and time until AOS last. The maximum-elevation chip takes theme colours on the
// one-satellite page and fixed blue shades elsewhere.
void PassCard::_buildChips()
{
    _chips.clear();
    _chips.append({_model.passNumber, QColor::fromRgba(Shade::royal), QColor::fromRgba(Shade::white), {}});
    if (!_model.satelliteName.isEmpty())
        _chips.append({_model.satelliteName, QColor::fromRgba(Shade::green600), QColor::fromRgba(Shade::white), {}});
    if (_model.maxElevationChip) {
        if (_pageKind == PassPageKind::OneSat) {
            _chips.append(
                {*_model.maxElevationChip, ThemeColors::panelHeaderColor(), ThemeColors::maxChipTextColor(), {}});
        } else {
            _chips.append(
                {*_model.maxElevationChip, QColor::fromRgba(Shade::blue100), QColor::fromRgba(Shade::systemBlue), {}});
        }
    }
    _chips.append({_model.quality, PassQuality::color(_model.quality), PassQuality::textColor(_model.quality), {}});
    _chips.append({_timeUntil, QColor::fromRgba(Shade::green100), QColor::fromRgba(Shade::green700), {}});
}

// Chips are laid out in a single row from the left padding without wrapping. A row that runs into
// the buttons is cut off by the clip in paintEvent.
void PassCard::_placeChips()
{
    const QRect panel = _panelRect();
    int x = panel.left() + kPadH;
    const int y = panel.top() + kPadV + (kTopRow - kChipHeight) / 2;
    for (PaintedChip& chip : _chips) {
        chip.rect = QRect(x, y, _chipWidth(chip.text), kChipHeight);
        x += chip.rect.width() + kChipSpacing;
    }
}

void PassCard::_placeChildren()
{
    const QRect panel = _panelRect();
    // The buttons are placed from right to left: live, details, calendar, then reminder leftmost.
    // Because right() is inclusive, the +1 is needed. For a 400-pixel card the panel spans 2 to
    // 397, so the buttons land at 366, 339, 312 and 285.
    int x = panel.right() - kPadH - PassActionButton::kSide + 1;
    const int y = panel.top() + kPadV;
    for (PassActionButton* button : {_liveButton, _detailsButton, _calendarButton, _reminderButton}) {
        button->move(x, y);
        x -= PassActionButton::kSide + kButtonSpacing;
    }
    const QRect main = _mainRowRect();
    const int cell = main.width() / 4;
    // Centres the compass in the first of the four columns, 4 pixels under the "Path" label.
    _compass->move(main.left() + (cell - kCompassSize) / 2, main.top() + kLabelLine + kCompassMargin);
}

void PassCard::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    _paintPanel(p);

    p.setFont(_chipFont);
    // Chips are clipped 8 pixels before the reminder button, the leftmost button, so a long chip
    // row never paints under the buttons.
    const int chipsRight = _reminderButton->x() - 8;
    p.save();
    p.setClipRect(QRect(0, 0, chipsRight, height()));
    for (const PaintedChip& chip : _chips) {
        // A chip outside the dirty rectangle is skipped, so the small update from updateCountdown
        // repaints only the time chip.
        if (event->rect().intersects(chip.rect))
            Chip::paint(p, chip.rect, chip.text, chip.background, chip.foreground, 5);
    }
    p.restore();

    if (event->rect().intersects(_mainRowRect()))
        _paintMainRow(p);
    if (_model.radio && event->rect().intersects(_radioRowRect()))
        _paintRadioRow(p);
    if (!_elementAge.isEmpty() && event->rect().intersects(_elementAgeRect()))
        _paintElementAge(p);
}

void PassCard::_paintPanel(QPainter& p) const
{
    const QRectF panel = QRectF(_panelRect());
    // A soft shadow: a few widening, fading outlines below the panel.
    p.setPen(Qt::NoPen);
    // With i = 3, 2, 1 the alphas are 18, 36 and 54. Each outline is shifted down by i and widened
    // by i/2 on each side, and the widest, faintest one is drawn first.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(ThemeColors::shadowColor(18 * (4 - i)));
        p.drawRoundedRect(panel.adjusted(-i / 2.0, i, i / 2.0, i), 8 + i / 2.0, 8 + i / 2.0);
    }
    p.setBrush(ThemeColors::cardBrush(panel));
    p.drawRoundedRect(panel, 8, 8);
}

void PassCard::_paintMainRow(QPainter& p) const
{
    const QRect main = _mainRowRect();
    // Four equal columns. The pixels left over by the integer division stay empty at the right.
    const int cell = main.width() / 4;
    const auto line = [&](int column, int top, int height) {
        return QRect(main.left() + column * cell, main.top() + top, cell, height);
    };
    const auto label = [&](const QRect& box, const QString& text) {
        p.setFont(_labelFont);
        p.setPen(labelColor());
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    };
    const auto value = [&](const QRect& box, const QString& text) {
        p.setFont(_valueFont);
        p.setPen(valueColor());
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
    };

    label(line(0, 0, kLabelLine), u"Path"_s);

    // The value lines start 15 and 32 pixels down; 32 + 17 = 49 fits in the 52-pixel row.
    const int second = kLabelLine + 1;
    const int third = second + kValueLine;
    label(line(1, 0, kLabelLine), u"AOS"_s);
    value(line(1, second, kValueLine), _model.aosTime);
    value(line(1, third, kValueLine), _model.aosDirection);
    label(line(2, 0, kLabelLine), u"LOS"_s);
    value(line(2, second, kValueLine), _model.losTime);
    value(line(2, third, kValueLine), _model.losDirection);

    // In the last column the date takes the label line, set in value style, and the "Duration"
    // label moves to the second line.
    value(line(3, 0, kLabelLine), _model.date);
    label(line(3, second, kValueLine), u"Duration"_s);
    value(line(3, third, kValueLine), _model.duration);
}

void PassCard::_paintRadioRow(QPainter& p) const
{
    const QRect row = _radioRowRect();
    p.setPen(Qt::NoPen);
    p.setBrush(ThemeColors::panelBackgroundColor());
    p.drawRoundedRect(QRectF(row), 6, 6);
    const QStringList texts = _model.radioTexts();
    const int cell = row.width() / 4;
    p.setFont(_radioFont);
    p.setPen(valueColor());
    // Exactly four cells are drawn, so radioTexts() must return at least four entries whenever
    // _model.radio is set.
    for (int i = 0; i < 4; ++i)
        p.drawText(QRect(row.left() + i * cell, row.top(), cell, row.height()), Qt::AlignCenter, texts.at(i));
}

void PassCard::_paintElementAge(QPainter& p) const
{
    p.setFont(_chipFont);
    // Stale elements get the warning colours; otherwise the chip uses the plain panel colours.
    if (_elementsStale) {
        Chip::paint(p, _elementAgeRect(), _elementAge, ThemeColors::warningChipBackground(),
                    ThemeColors::warningChipText(), 5);
    } else {
        Chip::paint(p, _elementAgeRect(), _elementAge, ThemeColors::panelBackgroundColor(), valueColor(), 5);
    }
}
