/*
 * Builds the "Radio and Rotator" settings section as one column of rows, each row bound to a
 * member of the shared SettingsForm through a pointer-to-member. The constructor stacks rows made
 * by three helpers. hostRow sets a host field beside its port field. pair splits a row evenly
 * between two widgets. captioned puts a label over a choice box sized to line up with the text
 * fields. The text fields and choice boxes come from the SettingsSection base, which holds the
 * form they read and write.
 */
#include "settings/ui/RadioSettingsSection.h"

#include "kit/IconButton.h"
#include "settings/ui/TextFormField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// As tall as a text field's input, so rows of both line up.
constexpr int kChoiceHeight = 28;
}  // namespace

RadioSettingsSection::RadioSettingsSection(SettingsForm& form) : SettingsSection(u"Radio and Rotator"_s, form)
{
    setObjectName(u"radioSettings"_s);
    // The object name radioNote matches a rule in the settings page's style sheet, which gives
    // this note the smaller secondary text of the other notes.
    auto* note = new QLabel(u"Orbiqa talks to hamlib's rigctld and rotctld; the live pass view connects with these "
                            "settings when it engages."_s);
    note->setObjectName(u"radioNote"_s);
    note->setWordWrap(true);

    auto* d = contentLayout();
    d->addWidget(note);
    d->addWidget(hostRow(&SettingsForm::rigHost, u"rigHost"_s, u"Radio Host (rigctld)"_s, &SettingsForm::rigPort,
                         u"rigPort"_s, u"e.g. 4532"_s));
    // Each entry pairs the text the operator sees with the QString that choiceBox binds to
    // SettingsForm::vfoArrangement, so the form holds "split", "satellite_mode", "two_vfos" or
    // "two_radios".
    d->addWidget(captioned(
        u"VFO Arrangement"_s,
        choiceBox<QString>(u"vfoArrangement"_s, &SettingsForm::vfoArrangement,
                           {{u"One radio, split (receive VFO A, transmit VFO B)"_s, u"split"_s},
                            {u"One radio in satellite mode (receive Sub, transmit Main)"_s, u"satellite_mode"_s},
                            {u"One radio, both VFOs set in turn"_s, u"two_vfos"_s},
                            {u"Two radios, one rigctld each"_s, u"two_radios"_s}})));
    // This row is built and shown for every arrangement; nothing here hides it when the VFO
    // arrangement is not "two_radios".
    d->addWidget(hostRow(&SettingsForm::uplinkRigHost, u"uplinkRigHost"_s, u"Uplink Radio Host (Two Radios Only)"_s,
                         &SettingsForm::uplinkRigPort, u"uplinkRigPort"_s, u"e.g. 4534"_s));
    d->addWidget(captioned(u"Doppler Correction"_s, choiceBox<QString>(u"dopplerLinks"_s, &SettingsForm::dopplerLinks,
                                                                       {{u"Both links"_s, u"both"_s},
                                                                        {u"Uplink only"_s, u"uplink"_s},
                                                                        {u"Downlink only"_s, u"downlink"_s}})));
    d->addWidget(
        pair(textField(&SettingsForm::dopplerStepLinearHz, u"dopplerStepLinearHz"_s, u"Retune Step SSB/CW (Hz)"_s,
                       u"e.g. 10"_s),
             textField(&SettingsForm::dopplerStepFmHz, u"dopplerStepFmHz"_s, u"Retune Step FM (Hz)"_s, u"e.g. 100"_s)));
    d->addWidget(hostRow(&SettingsForm::rotatorHost, u"rotatorHost"_s, u"Rotator Host (rotctld)"_s,
                         &SettingsForm::rotatorPort, u"rotatorPort"_s, u"e.g. 4533"_s));
    // Here choiceBox<int> binds integers: the azimuth range stores 360 or 450, and the elevation
    // range stores 90 or 180, the upper limit in degrees.
    d->addWidget(pair(
        captioned(u"Azimuth Range"_s, choiceBox<int>(u"rotatorAzimuthMax"_s, &SettingsForm::rotatorAzimuthMax,
                                                     {{u"0° to 360°"_s, 360}, {u"0° to 450°"_s, 450}})),
        captioned(u"Elevation Range"_s, choiceBox<int>(u"rotatorElevationMax"_s, &SettingsForm::rotatorElevationMax,
                                                       {{u"0° to 90°"_s, 90}, {u"0° to 180°"_s, 180}}))));
    // An empty QWidget takes the right half, so the tolerance field keeps the half width of the
    // fields in the rows around it.
    d->addWidget(pair(
        textField(&SettingsForm::rotatorTolerance, u"rotatorTolerance"_s, u"Pointing Tolerance (°)"_s, u"e.g. 5"_s),
        new QWidget));
    d->addWidget(
        pair(textField(&SettingsForm::rotatorParkAzimuth, u"rotatorParkAzimuth"_s, u"Park Azimuth (°)"_s, u"e.g. 0"_s),
             textField(&SettingsForm::rotatorParkElevation, u"rotatorParkElevation"_s, u"Park Elevation (°)"_s,
                       u"e.g. 0"_s)));
}

// Stretch factors 3 and 1 give the host field three quarters of the row's width and the port field
// one quarter. Both fields come from textField with the given member pointers, so they edit the
// form directly.
QWidget* RadioSettingsSection::hostRow(QString SettingsForm::*host, const QString& hostName, const QString& caption,
                                       QString SettingsForm::*port, const QString& portName, const QString& portHint)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the row's fields flush with the full-width widgets in the section's
    // column.
    layout->setContentsMargins(0, 0, 0, 0);
    // Top-aligned, so a refusal under one field leaves the other in place.
    layout->addWidget(textField(host, hostName, caption, u"e.g. 127.0.0.1"_s), 3, Qt::AlignTop);
    layout->addWidget(textField(port, portName, u"Port"_s, portHint), 1, Qt::AlignTop);
    return row;
}

// Both widgets get stretch 1 and split the row evenly. Top alignment keeps a neighbour that grows,
// such as a field showing a refusal, from moving the other one.
QWidget* RadioSettingsSection::pair(QWidget* left, QWidget* right)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

QWidget* RadioSettingsSection::captioned(const QString& caption, QWidget* input)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* label = new QLabel(caption);
    label->setObjectName(u"fieldLabel"_s);
    // The buddy ties the caption to the input, so activating the caption moves focus to the choice
    // box.
    label->setBuddy(input);
    input->setFixedHeight(kChoiceHeight);
    column->addWidget(label);
    // Ends where the text fields' inputs end, before their info buttons' room.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(input, 1);
    // row->spacing() is the 6 just set, so the space reserved is IconButton::kSize plus 6: a
    // button's width and the gap before it.
    row->addSpacing(IconButton::kSize + row->spacing());
    column->addLayout(row);
    return block;
}
