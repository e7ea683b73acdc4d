#include "components/combo_box.h"

#include "components/calculator_events.h"
#include "components/control_pictures.h"
#include "components/drop_down_list.h"
#include "components/panel_keys.h"
#include "components/session.h"
#include "components/stage_layers.h"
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

    btn_ = createChild("btn", 3);
    btn_->setPosition(102, 3);
    drawArrowButton(*btn_, Arrow::Down, false);

    hit_ = createChild("hit", 4);
    drawHitArea(*hit_, kFieldBoxWidth, kFieldBoxHeight);
    hit_->setOnRollOver([] {});
    hit_->setOnRollOut([] {});
    hit_->setOnRelease([this] { openList(); });
}

void comboBox::wid(double val) {
    txt_->setFieldSize(txt_->fieldWidth() - (bgWidth_ - val), txt_->fieldHeight());
    bgWidth_ = val;
    drawFieldBox(*bg_, 0, 0, val, kFieldBoxHeight);
    btn_->setX(val - kArrowWidth - kBtnGap);
    drawHitArea(*hit_, val, kFieldBoxHeight);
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
    auto* l = StageLayers::openDropDownLayer(*s)->createChild<list>("list", 1);
    l->cbx(this);
    l->dataProvider(_dataProvider);
    l->direct(_direct);
    l->rowNum(_rowNum);
    l->wid(_wid - 2);
    panelRegistry(*this).set(keys::_list, l);
}

}  // namespace vnl::components
