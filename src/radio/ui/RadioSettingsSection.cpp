/*
 * Builds the "Radio and Rotator" settings panel, with fields for the rigctld and rotctld hosts and
 * ports, the VFO arrangement, the Doppler links and steps, and the rotator's ranges, tolerance and
 * park position, each bound to a Setting. _load copies the stored values into the fields while
 * _loading is set, so the change handlers connected afterwards do not write those values back.
 * Each later change goes through _store, a coroutine that writes the setting, shows or hides the
 * error message and emits stored. Host fields are stored only when editing finishes and the text
 * passes a check. The theme notifier makes the panel reload and restyle.
 */
#include "radio/ui/RadioSettingsSection.h"

#include "kit/FontConstants.h"
#include "kit/StyleSheet.h"
#include "kit/ThemeColors.h"
#include "settings/ChangeNotifier.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The object name ties each caption to the QLabel#caption rule that _restyle sets.
QLabel* caption(const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(u"caption"_s);
    return l;
}

// The range comes from the setting's own bounds, which are dereferenced, so any setting passed
// here must carry both a lowest and a highest value.
template <typename Spin, typename T>
Spin* spinFor(const Setting<T>& setting, const QString& suffix = {})
{
    auto* spin = new Spin;
    spin->setRange(*setting.lowest(), *setting.highest());
    spin->setSuffix(suffix);
    // Typed; the style sheet's frame leaves no room for arrows.
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return spin;
}

// Items are added in list order, and each carries its stored value as item data for findData and
// currentData.
void fillChoices(QComboBox* box, const QList<std::pair<QString, QVariant>>& choices)
{
    for (const auto& [text, value] : choices)
        box->addItem(text, value);
}

// findData gives -1 when the value is not among the items, and std::max turns that into index 0. A
// stored arrangement that matches no item therefore shows the first choice, split.
void choose(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

}  // namespace

RadioSettingsSection::RadioSettingsSection(QWidget* parent)
    : SectionPanel(u"Radio and Rotator"_s, parent),
      _rigHost(new QLineEdit),
      _rigPort(spinFor<QSpinBox>(Settings::rigPort)),
      _arrangement(new QComboBox),
      _uplinkHost(new QLineEdit),
      _uplinkPort(spinFor<QSpinBox>(Settings::uplinkRigPort)),
      _links(new QComboBox),
      _stepLinear(spinFor<QSpinBox>(Settings::dopplerStepLinearHz, u" Hz"_s)),
      _stepFm(spinFor<QSpinBox>(Settings::dopplerStepFmHz, u" Hz"_s)),
      _rotatorHost(new QLineEdit),
      _rotatorPort(spinFor<QSpinBox>(Settings::rotatorPort)),
      _azimuthRange(new QComboBox),
      _elevationRange(new QComboBox),
      _tolerance(spinFor<QDoubleSpinBox>(Settings::rotatorTolerance, u"°"_s)),
      _parkAzimuth(spinFor<QDoubleSpinBox>(Settings::rotatorParkAzimuth, u"°"_s)),
      _parkElevation(spinFor<QDoubleSpinBox>(Settings::rotatorParkElevation, u"°"_s)),
      _note(new QLabel(u"Orbiqa talks to hamlib's rigctld and rotctld. These settings are stored as you change "
                       "them and taken when the live pass view engages."_s)),
      _message(new QLabel)
{
    setObjectName(u"radioSettings"_s);
    fillChoices(_arrangement, {{u"One radio, split (receive VFO A, transmit VFO B)"_s, u"split"_s},
                               {u"One radio in satellite mode (receive Sub, transmit Main)"_s, u"satellite_mode"_s},
                               {u"One radio, both VFOs set in turn"_s, u"two_vfos"_s},
                               {u"Two radios, one rigctld each"_s, u"two_radios"_s}});
    fillChoices(_links,
                {{u"Both links"_s, u"both"_s}, {u"Uplink only"_s, u"uplink"_s}, {u"Downlink only"_s, u"downlink"_s}});
    // The item data are the plain maxima 360/450 and 90/180; _load snaps stored maxima onto these.
    fillChoices(_azimuthRange, {{u"0° to 360°"_s, 360}, {u"0° to 450°"_s, 450}});
    fillChoices(_elevationRange, {{u"0° to 90°"_s, 90}, {u"0° to 180°"_s, 180}});
    for (QDoubleSpinBox* spin : {_tolerance, _parkAzimuth, _parkElevation})
        spin->setDecimals(1);
    _rigHost->setPlaceholderText(u"127.0.0.1"_s);
    _uplinkHost->setPlaceholderText(u"127.0.0.1"_s);
    _rotatorHost->setPlaceholderText(u"127.0.0.1"_s);
    _note->setObjectName(u"note"_s);
    _note->setWordWrap(true);
    _message->setObjectName(u"problem"_s);
    _message->setWordWrap(true);
    // Stays hidden until a host is rejected or a write fails.
    _message->hide();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;
    // All three row builders share row by reference and advance it. The order of the calls below
    // is therefore the top-to-bottom order on screen.
    const auto hostRow = [&](const QString& text, QLineEdit* host, QSpinBox* port) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(host, row, 1);
        grid->addWidget(caption(u"Port"_s), row, 2);
        grid->addWidget(port, row, 3);
        ++row;
    };
    const auto wideRow = [&](const QString& text, QWidget* field) {
        grid->addWidget(caption(text), row, 0);
        // Spans columns 1 to 3, so the field lines up with host plus port.
        grid->addWidget(field, row, 1, 1, 3);
        ++row;
    };
    const auto pairRow = [&](const QString& first, QWidget* a, const QString& second, QWidget* b) {
        grid->addWidget(caption(first), row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(caption(second), row, 2);
        grid->addWidget(b, row, 3);
        ++row;
    };
    hostRow(u"Radio (rigctld)"_s, _rigHost, _rigPort);
    wideRow(u"VFOs"_s, _arrangement);
    hostRow(u"Uplink radio"_s, _uplinkHost, _uplinkPort);
    wideRow(u"Doppler"_s, _links);
    pairRow(u"Step SSB/CW"_s, _stepLinear, u"Step FM"_s, _stepFm);
    hostRow(u"Rotator (rotctld)"_s, _rotatorHost, _rotatorPort);
    pairRow(u"Azimuth"_s, _azimuthRange, u"Elevation"_s, _elevationRange);
    // The empty caption and blank widget keep the Tolerance row on the same four-column pattern as
    // the other rows.
    pairRow(u"Tolerance"_s, _tolerance, u""_s, new QWidget);
    pairRow(u"Park azimuth"_s, _parkAzimuth, u"Park elevation"_s, _parkElevation);
    // Host and value columns get twice the stretch of the port columns.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    contentLayout()->addWidget(_note);
    contentLayout()->addLayout(grid);
    contentLayout()->addWidget(_message);

    // Loading before any connection is made means the initial setValue calls store nothing.
    _load();
    _restyle();

    // Hosts are stored on editingFinished, not on every keystroke. The Setting is captured by
    // reference, so it must outlive the section.
    const auto host = [this](QLineEdit* field, const Setting<QString>& setting, const QString& daemon) {
        connect(field, &QLineEdit::editingFinished, this,
                [this, field, &setting, daemon] { _storeHost(field, setting, daemon); });
    };
    host(_rigHost, Settings::rigHost, u"rigctld"_s);
    host(_uplinkHost, Settings::uplinkRigHost, u"the uplink radio's rigctld"_s);
    host(_rotatorHost, Settings::rotatorHost, u"rotctld"_s);
    const auto number = [this](QSpinBox* spin, const Setting<int>& setting) {
        // Skipping while _loading keeps _load's own setValue calls from writing the values they
        // just read.
        connect(spin, &QSpinBox::valueChanged, this, [this, &setting](int value) {
            if (!_loading)
                _store(setting, value);
        });
    };
    number(_rigPort, Settings::rigPort);
    number(_uplinkPort, Settings::uplinkRigPort);
    number(_stepLinear, Settings::dopplerStepLinearHz);
    number(_stepFm, Settings::dopplerStepFmHz);
    number(_rotatorPort, Settings::rotatorPort);
    const auto decimal = [this](QDoubleSpinBox* spin, const Setting<double>& setting) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this, &setting](double value) {
            if (!_loading)
                _store(setting, value);
        });
    };
    decimal(_tolerance, Settings::rotatorTolerance);
    decimal(_parkAzimuth, Settings::rotatorParkAzimuth);
    decimal(_parkElevation, Settings::rotatorParkElevation);
    // The uplink fields are enabled only for two radios, and this runs even during a load. _load
    // repeats it because this signal fires only when the index actually changes.
    connect(_arrangement, &QComboBox::currentIndexChanged, this, [this] {
        const bool two = _arrangement->currentData() == u"two_radios"_s;
        _uplinkHost->setEnabled(two);
        _uplinkPort->setEnabled(two);
        if (!_loading)
            _store(Settings::vfoArrangement, _arrangement->currentData().toString());
    });
    connect(_links, &QComboBox::currentIndexChanged, this, [this] {
        if (!_loading)
            _store(Settings::dopplerLinks, _links->currentData().toString());
    });
    connect(_azimuthRange, &QComboBox::currentIndexChanged, this, [this] {
        if (!_loading)
            _store(Settings::rotatorAzimuthMax, _azimuthRange->currentData().toInt());
    });
    connect(_elevationRange, &QComboBox::currentIndexChanged, this, [this] {
        if (!_loading)
            _store(Settings::rotatorElevationMax, _elevationRange->currentData().toInt());
    });
    // The page fires this last after a save or a reset: show what is stored now.
    connect(&ThemeNotifier(), &ChangeNotifier::changed, this, [this] {
        _load();
        _restyle();
    });
}

// setValue emits valueChanged only when the value differs. Any handler it does trigger sees
// _loading and does not store.
void RadioSettingsSection::_load()
{
    _loading = true;
    _rigHost->setText(Settings::rigHost.value());
    _rigPort->setValue(Settings::rigPort.value());
    choose(_arrangement, Settings::vfoArrangement.value());
    _uplinkHost->setText(Settings::uplinkRigHost.value());
    _uplinkPort->setValue(Settings::uplinkRigPort.value());
    const bool two = _arrangement->currentData() == u"two_radios"_s;
    _uplinkHost->setEnabled(two);
    _uplinkPort->setEnabled(two);
    choose(_links, Settings::dopplerLinks.value());
    _stepLinear->setValue(Settings::dopplerStepLinearHz.value());
    _stepFm->setValue(Settings::dopplerStepFmHz.value());
    _rotatorHost->setText(Settings::rotatorHost.value());
    _rotatorPort->setValue(Settings::rotatorPort.value());
    // A stored maximum is snapped to a listed item. For example, 400 shows "0° to 360°" and 500
    // shows "0° to 450°". The snapped value is written back only if the operator picks an item.
    choose(_azimuthRange, Settings::rotatorAzimuthMax.value() >= 450 ? 450 : 360);
    choose(_elevationRange, Settings::rotatorElevationMax.value() >= 180 ? 180 : 90);
    _tolerance->setValue(Settings::rotatorTolerance.value());
    _parkAzimuth->setValue(Settings::rotatorParkAzimuth.value());
    _parkElevation->setValue(Settings::rotatorParkElevation.value());
    _loading = false;
}

// The text is trimmed first, so " localhost " is checked and stored as "localhost". An empty host
// or one with an inner space is rejected: the message is shown and stored is still emitted, but
// nothing is written.
void RadioSettingsSection::_storeHost(QLineEdit* field, const Setting<QString>& setting, const QString& daemon)
{
    const QString host = field->text().trimmed();
    if (host.isEmpty() || host.contains(u' ')) {
        // The field keeps what was typed for the operator to correct.
        _message->setText(u"Enter the host name or address where %1 listens, such as 127.0.0.1."_s.arg(daemon));
        _message->show();
        Q_EMIT stored();
        return;
    }
    // An unchanged host costs no write, which matters because editingFinished also fires on focus
    // loss.
    if (host != setting.value())
        _store(setting, host);
}

// The QPointer catches the section being destroyed while the write is awaited, in which case
// nothing is touched afterwards. Otherwise the message shows only on failure and stored is emitted
// either way.
template <typename T>
QCoro::Task<> RadioSettingsSection::_store(const Setting<T>& setting, T value)
{
    QPointer<RadioSettingsSection> self(this);
    const bool written = co_await setting.write(value);
    if (!self)
        co_return;
    _message->setVisible(!written);
    if (!written)
        _message->setText(
            u"The setting %1 could not be stored; the settings file may be read-only."_s.arg(setting.key()));
    Q_EMIT stored();
}

// Called at construction and on each theme change. It runs SectionPanel's rebuild and then builds
// the style sheet from the current theme colours and the global font. Captions, notes and problems
// use size 12 and the fields use 13. Disabled text, such as the uplink fields outside two-radio
// mode, uses the disabled-button colour.
void RadioSettingsSection::_restyle()
{
    rebuild();
    const TextStyle base = FontConstants::globalFontStyle();
    const QColor text = ThemeColors::textPrimary();
    setStyleSheet(
        QStringLiteral("QLabel#caption { %1 }"
                       "QLabel#note { %2 }"
                       "QLabel#problem { %3 }"
                       "QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { %4 background: %5; "
                       "border: 1px solid %6; border-radius: 6px; padding: 3px 6px; }"
                       "QLineEdit:disabled, QSpinBox:disabled { color: %7; }")
            .arg(base.withSize(12).withWeight(QFont::DemiBold).withColor(text).styleSheet(),
                 base.withSize(12).withWeight(QFont::Normal).withColor(ThemeColors::textSecondary()).styleSheet(),
                 base.withSize(12).withWeight(QFont::DemiBold).withColor(ThemeColors::textError()).styleSheet(),
                 base.withSize(13).withWeight(QFont::Normal).withColor(text).styleSheet(),
                 StyleSheet::color(ThemeColors::inputBackgroundColor()),
                 StyleSheet::color(ThemeColors::fieldBorderColor()),
                 StyleSheet::color(ThemeColors::disabledButtonText())));
}
