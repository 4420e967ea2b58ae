#include "ui/AccessibleInterfaces.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include "ui/Announcer.h"
#include "ui/SummaryLine.h"

namespace {

// A combo box as Qt describes it, except that its name is the one the window gave it and its
// value is the text it shows. Its children (the line edit that takes the focus) are the widget's
// own, as with Qt's interface, and its one action opens the list.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Value) {
            return box->currentText();
        }
        if (t == QAccessible::Name && !box->accessibleName().isEmpty()) {
            return box->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = static_cast<const QComboBox*>(widget())->isEditable();
        s.expandable = true;
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction()) {
            static_cast<QComboBox*>(widget())->showPopup();
        }
    }
};

QAccessibleInterface* WindowInterfaces(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        auto* box = qobject_cast<QComboBox*>(object);
        if (box != nullptr && box->isEditable()) {
            return new NamedComboBox(box);
        }
    }
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    // A status bar, not a label: Orca reads the labels of the window before each notification,
    // and would say the summary's words twice.
    if (auto* summary = dynamic_cast<SummaryLine*>(object)) {
        return new QAccessibleWidget(summary, QAccessible::StatusBar);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterfaces);
        return true;
    }();
    (void)installed;
}
