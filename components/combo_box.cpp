#include "components/combo_box.h"

#include "components/calculator_events.h"
#include "components/centred_text.h"
#include "components/control_pictures.h"
#include "components/drop_down_list.h"
#include "components/pop_up.h"
#include "components/focus_ring.h"
#include "components/panel_keys.h"
#include "components/row_label.h"
#include "components/session.h"
#include "components/stage_layers.h"
#include "surface/accessible.h"
#include "surface/stage.h"

namespace vnl::components {

namespace {
constexpr double kBtnGap = 3;
}  // namespace

comboBox::comboBox() : bgWidth_(kFieldBoxWidth), _wid(kFieldBoxWidth) {
    bg_ = createChild("bg", 1);
    bg_->setPosition(-0.15, -0.3);
    drawFieldBox(*bg_, 0, 0, kFieldBoxWidth, kFieldBoxHeight);

    txt_ = createTextField("txt", 2, 2.7, 2.35, 101, 16);
    txt_->setSelectable(false);
    txt_->setFont(QStringLiteral("SimSun"), 12);
    txt_->setColor(0x000000);
    txt_->setAlign(surface::TextField::Align::Right);
    centreText(*txt_, kLabelSample, bg_->y(), bg_->y() + kFieldBoxHeight);

    btn_ = createChild("btn", 3);
    btn_->setPosition(102, 3);
    drawArrowButton(*btn_, Arrow::Down, false);

    hit_ = createChild("hit", 4);
    drawHitArea(*hit_, kFieldBoxWidth, kFieldBoxHeight);
    hit_->setOnRollOver([] {});
    hit_->setOnRollOut([] {});
    hit_->setOnRelease([this] { openList(); });
    focusOnPress(*hit_, *this);
    ring_ = &addFocusRing(*this, bg_->bounds(this), -1);
    setOnKey([this](int k, int modifiers, const QString&) { return key(k, modifiers); });
    setAccessible({.role = surface::Role::ComboBox,
                   .name = [this] { return name_.isEmpty() ? rowLabel(*this) : name_; },
                   .value = [this] { return _label; },
                   .expanded = [this] { return open_.get() != nullptr; },
                   .press = [this] { openList(); }});
}

void comboBox::tabInx(int index) { setFocusable(true, index); }

bool comboBox::key(int key, int modifiers) {
    const bool alt = modifiers & Qt::AltModifier;
    if (key == Qt::Key_F4 || key == Qt::Key_Space || (alt && key == Qt::Key_Down)) {
        openList();
        return true;
    }
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier)) return false;
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (!_dataProvider.empty()) selectedIdx(key == Qt::Key_Home ? 0 : static_cast<int>(_dataProvider.size()) - 1);
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    const int step = key == Qt::Key_Up ? -1 : 1;
    // With nothing chosen yet, Down starts at the first item.
    selectedIdx(_selectedIdx ? *_selectedIdx + step : 0);
    return true;
}

void comboBox::wid(double val) {
    txt_->setFieldSize(txt_->fieldWidth() - (bgWidth_ - val), txt_->fieldHeight());
    bgWidth_ = val;
    drawFieldBox(*bg_, 0, 0, val, kFieldBoxHeight);
    btn_->setX(val - kArrowWidth - kBtnGap);
    drawHitArea(*hit_, val, kFieldBoxHeight);
    drawFocusRing(*ring_, bg_->bounds(this));
    _wid = val;
}

void comboBox::selectedIdx(int index) {
    if (_selectedIdx == index || index < 0 || index >= static_cast<int>(_dataProvider.size())) return;
    _selectedIdx = index;
    _data = _dataProvider[index].data;
    _label = _dataProvider[index].label;
    txt_->setText(_label);
    dispatchEvent(events::OnChanged{});
}

void comboBox::openList() {
    surface::Stage* s = stage();
    if (!s) return;
    // Its list would stand over an open picker or rate view, and both would take keys.
    closePopUpAround(*this);
    auto* l = StageLayers::openDropDownLayer(*s)->createChild<list>("list", 1);
    l->cbx(this);
    l->dataProvider(_dataProvider);
    l->direct(_direct);
    l->rowNum(_rowNum);
    l->wid(_wid - 2);
    l->current(_selectedIdx.value_or(0));
    panelRegistry(*this).set(keys::_list, l);
    open_ = l->weak();
}

}  // namespace vnl::components
