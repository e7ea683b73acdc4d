// The calculator through the accessibility tree alone: what each form and result panel
// publishes (roles, names, values, states), and the actions and edits that go in through
// it as the pointer and the keyboard would.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QRegion>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "rates/rate_lists.h"
#include "stage/start_up.h"
#include "surface/accessible_tree.h"
#include "surface/stage.h"

namespace {

struct Accessibility : ::testing::Test {
    surface::Stage stage;
    std::function<void(rates::RateData)> settle;
    std::unique_ptr<vnl::CalculatorStartUp> calculator;
    surface::ManualClock clock;

    void SetUp() override {
        stage.setClock(clock.source());
        stage.setShellCommandHandler([](const QString&, const QString&) {});
        calculator = std::make_unique<vnl::CalculatorStartUp>(
            stage, [this](std::function<void(rates::RateData)> done) { settle = std::move(done); },
            QStringLiteral("https://example.org/help"));
        calculator->start();
        settle(rates::fromBuiltin());
        stage.runDeferred();
        frames(10);
        // As the window does: the input panel alone until the first calculation opens both.
        stage.setShellCommandHandler([this](const QString&, const QString& arg) {
            if (arg == QLatin1String("openEnd")) opened = true;
        });
        tree().setHost({.shown = [this] {
            return opened ? QRegion(0, 0, surface::Stage::kSurfaceWidth, surface::Stage::kSurfaceHeight)
                          : QRegion(stage.find("mainUI.panelA")->globalTransform()
                                        .mapRect(stage.find("mainUI.panelA")->bounds())
                                        .toAlignedRect());
        }});
    }
    bool opened = false;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1000 / surface::Stage::kFramesPerSecond);
            stage.tick();
        }
    }

    surface::AccessibleTree& tree() { return stage.accessibility(); }

    std::vector<QAccessibleInterface*> top() {
        std::vector<QAccessibleInterface*> out;
        for (surface::DisplayObject* o : tree().childrenOf(nullptr)) out.push_back(tree().interfaceFor(o));
        return out;
    }

    // Every interface in the tree, depth first.
    std::vector<QAccessibleInterface*> all() {
        std::vector<QAccessibleInterface*> out;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
            out.push_back(i);
            for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
        };
        for (QAccessibleInterface* i : top()) walk(i);
        return out;
    }

    QString dump() {
        QStringList lines;
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* i, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + QString::number(int(i->role()), 16) + QLatin1Char(' ') +
                         i->text(QAccessible::Name) + QStringLiteral(" = ") + i->text(QAccessible::Value);
            for (int c = 0; c < i->childCount(); ++c) walk(i->child(c), depth + 1);
        };
        for (QAccessibleInterface* i : top()) walk(i, 0);
        return lines.join(QLatin1Char('\n'));
    }

    static void press(QAccessibleInterface* i) {
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // The first interface of `role` named `name`.
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) {
        for (QAccessibleInterface* i : all())
            if (i->role() == role && i->text(QAccessible::Name) == name) return i;
        return nullptr;
    }
};

// Finds the controls a person names, with the roles and states the screen shows.
TEST_F(Accessibility, TheCommercialFormPublishesItsControlsByRoleAndRowLabel) {
    struct Case {
        QAccessible::Role role;
        QString name;
        QString value;
    };
    const std::vector<Case> cases = {
        {QAccessible::PageTab, QStringLiteral("商业贷款"), {}},
        {QAccessible::PageTab, QStringLiteral("提前还款"), {}},
        {QAccessible::RadioButton, QStringLiteral("根据面积单价计算"), {}},
        {QAccessible::RadioButton, QStringLiteral("根据贷款总额计算"), {}},
        {QAccessible::EditableText, QStringLiteral("面积"), QStringLiteral("0")},
        {QAccessible::EditableText, QStringLiteral("单价"), QStringLiteral("0")},
        {QAccessible::EditableText, QStringLiteral("年利率"), QStringLiteral("7.20")},
        {QAccessible::ComboBox, QStringLiteral("成数"), QStringLiteral("7成")},
        {QAccessible::ComboBox, QStringLiteral("贷款期数"), QStringLiteral("10年(120期)")},
        {QAccessible::Button, QStringLiteral("开始计算"), {}},
        {QAccessible::Button, QStringLiteral("利率表"), {}},
        {QAccessible::Button, QStringLiteral("帮助"), {}},
        {QAccessible::Button, QStringLiteral("最小化"), {}},
        {QAccessible::Button, QStringLiteral("关闭"), {}},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* i = find(c.role, c.name);
        ASSERT_NE(i, nullptr) << qPrintable(c.name) << "\n" << qPrintable(dump());
        EXPECT_EQ(i->text(QAccessible::Value), c.value) << qPrintable(c.name);
        EXPECT_FALSE(i->state().invisible) << qPrintable(c.name);
    }
    QAccessibleInterface* tab = find(QAccessible::PageTab, QStringLiteral("商业贷款"));
    EXPECT_TRUE(tab->state().selected);
    EXPECT_EQ(tab->parent()->role(), QAccessible::PageTabList);
    EXPECT_EQ(tab->parent()->childCount(), 5) << "the five input tabs, in their order";
    EXPECT_EQ(tab->parent()->child(0), tab);
    EXPECT_FALSE(find(QAccessible::PageTab, QStringLiteral("公积金贷款"))->state().selected);
    EXPECT_TRUE(find(QAccessible::RadioButton, QStringLiteral("根据面积单价计算"))->state().checked);
    EXPECT_FALSE(find(QAccessible::RadioButton, QStringLiteral("根据贷款总额计算"))->state().checked);
    // Boxes sit where the controls are drawn: the tab is its visible top, not its face
    // running on under the panel.
    EXPECT_LT(tab->rect().height(), 30);
    EXPECT_TRUE(tab->rect().intersects(find(QAccessible::EditableText, QStringLiteral("面积"))->rect()) == false);
}

// The path a screen-reader user takes: the mode by its option, the loan by the text
// interface, the calculation by the button's action, the figures read off the tree.
TEST_F(Accessibility, ACalculationThroughTheTreeAloneGivesFiguresReadFromIt) {
    EXPECT_EQ(find(QAccessible::PageTab, QStringLiteral("每月本息")), nullptr) << "the result side is not shown yet";
    press(find(QAccessible::RadioButton, QStringLiteral("根据贷款总额计算")));
    EXPECT_TRUE(find(QAccessible::RadioButton, QStringLiteral("根据贷款总额计算"))->state().checked);
    QAccessibleInterface* total = find(QAccessible::EditableText, QStringLiteral("贷款总额"));
    ASSERT_NE(total, nullptr) << qPrintable(dump());
    ASSERT_NE(total->editableTextInterface(), nullptr);
    total->editableTextInterface()->replaceText(0, total->textInterface()->characterCount(), QStringLiteral("1000000"));
    EXPECT_EQ(total->text(QAccessible::Value), QStringLiteral("1,000,000")) << "the amount rule ran as on typing";
    // Letters are turned away as a keyboard's would be.
    total->editableTextInterface()->insertText(0, QStringLiteral("ab"));
    EXPECT_EQ(total->text(QAccessible::Value), QStringLiteral("1,000,000"));

    QAccessibleInterface* term = find(QAccessible::ComboBox, QStringLiteral("贷款期数"));
    EXPECT_EQ(term->text(QAccessible::Value), QStringLiteral("10年(120期)"));
    press(find(QAccessible::Button, QStringLiteral("开始计算")));
    frames(120);

    QAccessibleInterface* summary = nullptr;
    for (QAccessibleInterface* i : all())
        if (i->role() == QAccessible::Grouping && i->text(QAccessible::Name).startsWith(QStringLiteral("本息总计")))
            summary = i;
    ASSERT_NE(summary, nullptr) << qPrintable(dump());
    QStringList figures;
    for (int c = 0; c < summary->childCount(); ++c) figures << summary->child(c)->text(QAccessible::Name);
    EXPECT_TRUE(figures.contains(QStringLiteral("还款总额: 1,363,000.00 元"))) << qPrintable(figures.join('\n'));
    EXPECT_TRUE(figures.contains(QStringLiteral("贷款总额: 1,000,000.00 元"))) << qPrintable(figures.join('\n'));
    QAccessibleInterface* detail = find(QAccessible::PageTab, QStringLiteral("每月本息"));
    ASSERT_NE(detail, nullptr) << "the result tabs show with the result side\n" << qPrintable(dump());
}

// A combo box opens through its action; its list's items are there to choose from, and
// the choice is the box's new value.
TEST_F(Accessibility, AComboBoxOpensAListWhoseItemsChooseThroughTheTree) {
    QAccessibleInterface* term = find(QAccessible::ComboBox, QStringLiteral("贷款期数"));
    EXPECT_FALSE(term->state().expanded);
    EXPECT_TRUE(term->state().expandable);
    press(term);
    EXPECT_TRUE(term->state().expanded);
    QAccessibleInterface* list = find(QAccessible::List, QStringLiteral("贷款期数"));
    ASSERT_NE(list, nullptr) << qPrintable(dump());
    // Only the rows in the list's window are in the tree: eight at a time.
    EXPECT_EQ(list->childCount(), 8);
    QAccessibleInterface* current = nullptr;
    for (int c = 0; c < list->childCount(); ++c)
        if (list->child(c)->state().selected) current = list->child(c);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(QAccessible::Name), QStringLiteral("10年(120期)")) << "the list opens at the choice";
    QAccessibleInterface* nine = find(QAccessible::ListItem, QStringLiteral("9年(108期)"));
    ASSERT_NE(nine, nullptr) << qPrintable(dump());
    press(nine);
    EXPECT_EQ(find(QAccessible::List, QStringLiteral("贷款期数")), nullptr) << "the list closed";
    EXPECT_EQ(term->text(QAccessible::Value), QStringLiteral("9年(108期)"));
    EXPECT_FALSE(term->state().expanded);
}

// What a screen reader hears: the message window as an alert when it opens, the focus on
// its button, and its closing through the button's action.
TEST_F(Accessibility, TheMessageWindowIsAnnouncedAndClosesThroughItsButton) {
    struct Heard {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QAccessibleInterface* source;
    };
    std::vector<Heard> events;
    tree().setEventTap([&events](QAccessibleEvent& e) {
        if (QAccessibleInterface* i = e.accessibleInterface())
            events.push_back({e.type(), i->role(), i->text(QAccessible::Name), i});
    });
    stage.run([] {});  // the tree starts to watch from here

    // The area fields still read 0: the calculation refuses with a message.
    press(find(QAccessible::Button, QStringLiteral("开始计算")));
    QAccessibleInterface* alert = nullptr;
    for (QAccessibleInterface* i : all())
        if (i->role() == QAccessible::AlertMessage) alert = i;
    ASSERT_NE(alert, nullptr) << qPrintable(dump());
    EXPECT_FALSE(alert->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(alert->text(QAccessible::Description), QStringLiteral("提示"));
    const auto was = [&](QAccessible::Event type, QAccessible::Role role) {
        return std::any_of(events.begin(), events.end(),
                           [&](const Heard& h) { return h.type == type && h.role == role; });
    };
    EXPECT_TRUE(was(QAccessible::Alert, QAccessible::AlertMessage));
    EXPECT_TRUE(was(QAccessible::ObjectShow, QAccessible::AlertMessage));
    EXPECT_TRUE(was(QAccessible::Focus, QAccessible::Button)) << "确 定 holds the focus";
    // Its own close button and 确 定.
    ASSERT_EQ(alert->childCount(), 2);
    QAccessibleInterface* ok = alert->child(1);
    EXPECT_EQ(ok->text(QAccessible::Name), QStringLiteral("确 定"));
    EXPECT_TRUE(ok->state().focused);

    events.clear();
    press(ok);
    const std::vector<QAccessibleInterface*> after = all();
    EXPECT_FALSE(std::any_of(after.begin(), after.end(), [](QAccessibleInterface* i) {
        return i->role() == QAccessible::AlertMessage;
    }));
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const Heard& h) {
        return h.type == QAccessible::ObjectHide && h.source == alert;
    })) << "told of as hidden through the interface it had";
    QAccessibleInterface* area = find(QAccessible::EditableText, QStringLiteral("面积"));
    EXPECT_TRUE(was(QAccessible::Focus, QAccessible::EditableText)) << "the keys went to the field to fill";
    EXPECT_TRUE(area->state().focused) << "the first field holding a 0 that cannot be";

    // Typing into a field is heard as a change of its value.
    events.clear();
    area->editableTextInterface()->replaceText(0, 1, QStringLiteral("90"));
    EXPECT_TRUE(was(QAccessible::ValueChanged, QAccessible::EditableText));

    tree().setEventTap(nullptr);
}

// Every form, chosen through its tab's action, publishes its fields under the labels
// printed beside them.
TEST_F(Accessibility, EachFormNamesItsFieldsAndChoicesAfterTheirLabels) {
    using R = QAccessible::Role;
    const struct {
        const char* tab;
        std::vector<std::pair<R, const char*>> controls;
    } forms[] = {
        {"公积金贷款", {{R::EditableText, "面积"}, {R::EditableText, "年利率"}, {R::ComboBox, "贷款期数"}}},
        {"组合贷款",
         {{R::EditableText, "商业贷款总额"}, {R::EditableText, "公积金贷款总额"}, {R::EditableText, "商业年利率"},
          {R::EditableText, "公积金年利率"}, {R::ComboBox, "商业贷款期数"}, {R::ComboBox, "公积金贷款期数"}}},
        {"税费计算",
         {{R::EditableText, "面积"}, {R::EditableText, "单价"}, {R::RadioButton, "普通居住用房"},
          {R::RadioButton, "二手房"}}},
        {"提前还款",
         {{R::EditableText, "贷款总额"}, {R::ComboBox, "首次还款时间"}, {R::ComboBox, "预计提前还款时间"},
          {R::EditableText, "部分提前还款额"}, {R::RadioButton, "一次提前还款"},
          {R::RadioButton, "减少月还款额，还款期不变"}, {R::ComboBox, "原还款方式"}, {R::EditableText, "违约金"}}},
    };
    for (const auto& form : forms) {
        QAccessibleInterface* tab = find(R::PageTab, QString::fromUtf8(form.tab));
        ASSERT_NE(tab, nullptr) << form.tab;
        press(tab);
        frames(5);
        EXPECT_TRUE(tab->state().selected) << form.tab;
        for (const auto& [role, name] : form.controls)
            EXPECT_NE(find(role, QString::fromUtf8(name)), nullptr) << form.tab << ": " << name << "\n"
                                                                    << qPrintable(dump());
        for (QAccessibleInterface* i : all()) {
            if (i->role() == R::EditableText || i->role() == R::ComboBox) {
                EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << form.tab << ": every field has a name";
            }
        }
    }
}

// The other result panels read as the summary does: a group of labelled figures; the
// detail table as a table of the rows in view, with its column headers and the count of
// every row.
TEST_F(Accessibility, TheTaxPrepaymentAndDetailPanelsReadAsFiguresAndTables) {
    const auto type = [this](const char* field, const char* text) {
        QAccessibleInterface* i = find(QAccessible::EditableText, QString::fromUtf8(field));
        ASSERT_NE(i, nullptr) << field;
        i->editableTextInterface()->replaceText(0, i->textInterface()->characterCount(), QString::fromUtf8(text));
    };
    const auto group = [this](const QString& title) -> QStringList {
        for (QAccessibleInterface* i : all())
            if (i->role() == QAccessible::Grouping && i->text(QAccessible::Name).startsWith(title)) {
                QStringList names;
                for (int c = 0; c < i->childCount(); ++c) names << i->child(c)->text(QAccessible::Name);
                return names;
            }
        return {};
    };
    const auto calculate = [this] {
        press(find(QAccessible::Button, QStringLiteral("开始计算")));
        frames(120);
    };

    type("面积", "100");
    type("单价", "8000");
    calculate();
    press(find(QAccessible::PageTab, QStringLiteral("每月本息")));
    frames(10);
    QAccessibleInterface* table = find(QAccessible::Table, QStringLiteral("每月本息"));
    ASSERT_NE(table, nullptr) << qPrintable(dump());
    EXPECT_EQ(table->tableInterface()->rowCount(), 120) << "every month, not only those in view";
    EXPECT_GT(table->childCount(), 5);
    EXPECT_LT(table->childCount(), 20);
    QAccessibleInterface* first = table->child(0);
    EXPECT_EQ(first->role(), QAccessible::Row);
    ASSERT_GT(first->childCount(), 4);
    EXPECT_EQ(first->child(0)->role(), QAccessible::Cell);
    EXPECT_TRUE(first->text(QAccessible::Name).contains(first->child(2)->text(QAccessible::Name)));
    EXPECT_NE(find(QAccessible::ColumnHeader, QStringLiteral("本月应还")), nullptr) << qPrintable(dump());

    press(find(QAccessible::PageTab, QStringLiteral("税费计算")));
    frames(5);
    type("面积", "100");
    type("单价", "8000");
    calculate();
    const QStringList tax = group(QStringLiteral("税费结果"));
    ASSERT_FALSE(tax.isEmpty()) << qPrintable(dump());
    EXPECT_TRUE(std::any_of(tax.begin(), tax.end(), [](const QString& n) {
        return n.startsWith(QStringLiteral("契税: ")) && n.endsWith(QStringLiteral(" 元"));
    })) << qPrintable(tax.join('\n'));

    press(find(QAccessible::PageTab, QStringLiteral("提前还款")));
    frames(5);
    type("贷款总额", "200000");
    calculate();
    const QStringList prepay = group(QStringLiteral("提前还款"));
    ASSERT_FALSE(prepay.isEmpty()) << qPrintable(dump());
    EXPECT_TRUE(std::any_of(prepay.begin(), prepay.end(), [](const QString& n) { return n.contains(QStringLiteral(": ")); }))
        << qPrintable(prepay.join('\n'));
}

// A month field opens its picker through its action; the picker's cells are buttons, the
// chosen ones selected, and pressing one writes it into the field as a click does (the
// picker's watch for presses outside it does not take the press for one).
TEST_F(Accessibility, AMonthFieldsPickerOpensAndPicksThroughTheTree) {
    press(find(QAccessible::PageTab, QStringLiteral("提前还款")));
    frames(5);
    QAccessibleInterface* first = find(QAccessible::ComboBox, QStringLiteral("首次还款时间"));
    ASSERT_NE(first, nullptr);
    const QString before = first->text(QAccessible::Value);
    press(first);
    frames(2);
    QAccessibleInterface* picker = find(QAccessible::Dialog, QStringLiteral("选择月份"));
    ASSERT_NE(picker, nullptr) << qPrintable(dump());
    QStringList chosen;
    QAccessibleInterface* other = nullptr;
    for (int c = 0; c < picker->childCount(); ++c) {
        QAccessibleInterface* cell = picker->child(c);
        if (cell->role() != QAccessible::Button) continue;
        if (cell->state().selected)
            chosen << cell->text(QAccessible::Name);
        else if (cell->text(QAccessible::Name).endsWith(QStringLiteral("月")))
            other = cell;
    }
    EXPECT_EQ(chosen.size(), 2) << "the year and the month shown: " << qPrintable(chosen.join(' '));
    ASSERT_NE(other, nullptr) << qPrintable(dump());
    const QString month = other->text(QAccessible::Name);
    press(other);
    frames(2);
    EXPECT_TRUE(other->state().selected) << "the picked month is marked";
    EXPECT_NE(first->text(QAccessible::Value), before);
    EXPECT_TRUE(first->text(QAccessible::Value).endsWith(month)) << qPrintable(first->text(QAccessible::Value));
}

// The plan's further prepayments by the tree alone: the list opens from the form's button,
// a row is added by its button, its amount and handling set, the row removed by its own.
TEST_F(Accessibility, ThePlanListOpensAddsEditsAndRemovesThroughTheTree) {
    press(find(QAccessible::PageTab, QStringLiteral("提前还款")));
    frames(5);
    QAccessibleInterface* open = find(QAccessible::Button, QStringLiteral("多次提前还款，共1笔"));
    ASSERT_NE(open, nullptr) << qPrintable(dump());
    press(open);
    frames(2);
    ASSERT_NE(find(QAccessible::Dialog, QStringLiteral("提前还款计划")), nullptr) << qPrintable(dump());
    press(find(QAccessible::Button, QStringLiteral("添加一笔")));
    frames(2);
    QAccessibleInterface* amount = find(QAccessible::EditableText, QStringLiteral("第2笔提前还款额（元）"));
    ASSERT_NE(amount, nullptr) << qPrintable(dump());
    amount->editableTextInterface()->replaceText(0, amount->textInterface()->characterCount(),
                                                 QStringLiteral("80000"));
    EXPECT_EQ(amount->text(QAccessible::Value), QStringLiteral("80,000"));
    QAccessibleInterface* month = find(QAccessible::ComboBox, QStringLiteral("第2笔提前还款时间"));
    ASSERT_NE(month, nullptr);
    EXPECT_FALSE(month->text(QAccessible::Value).isEmpty());
    QAccessibleInterface* handling = find(QAccessible::ComboBox, QStringLiteral("第2笔处理方式"));
    ASSERT_NE(handling, nullptr);
    press(handling);
    frames(1);
    QAccessibleInterface* payoff = find(QAccessible::ListItem, QStringLiteral("一次还清"));
    ASSERT_NE(payoff, nullptr) << qPrintable(dump());
    press(payoff);
    frames(1);
    EXPECT_EQ(handling->text(QAccessible::Value), QStringLiteral("一次还清"));
    EXPECT_TRUE(amount->state().disabled) << "a payoff has no amount of its own";
    EXPECT_NE(find(QAccessible::Dialog, QStringLiteral("提前还款计划")), nullptr) << "the list stayed open";

    press(find(QAccessible::Button, QStringLiteral("删除第2笔")));
    frames(1);
    EXPECT_EQ(find(QAccessible::EditableText, QStringLiteral("第2笔提前还款额（元）")), nullptr);
    press(find(QAccessible::Button, QStringLiteral("添加一笔")));
    press(find(QAccessible::Button, QStringLiteral("确定")));
    frames(2);
    EXPECT_EQ(find(QAccessible::Dialog, QStringLiteral("提前还款计划")), nullptr);
    EXPECT_NE(find(QAccessible::Button, QStringLiteral("多次提前还款，共2笔")), nullptr) << qPrintable(dump());
}

}  // namespace
