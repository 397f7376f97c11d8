// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleEntryField.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QValidator>

namespace lomivka {

namespace {

// Serves a line edit's text, cursor, selection and edits to screen readers through Qt's
// accessibility interfaces. A property on the field marks it, and the installed factory builds the
// interface only for line edits so marked. The interface keeps no text of its own: it reads the
// field at each call, and changes to the text pass through one function that checks them first. A
// spoken form of the value, if set, hangs on the field as a child object and is looked up whenever
// the description is asked for.
constexpr char kWholeTextProperty[] = "lomivkaWholeTextAccessible";

// How a field's value is said besides its text, kept as a child of the field.
class ValueSpeech final : public QObject {
public:
    // The field is the QObject parent, so it owns this object and deletes it with itself.
    ValueSpeech(std::function<QString(const QString&)> say, QObject* field) : QObject(field), spoken(std::move(say)) {}
    const std::function<QString(const QString&)> spoken;
};

ValueSpeech* valueSpeechOf(const QObject* field) {
    // The class declares no Q_OBJECT, so qobject_cast could not tell it from other children;
    // dynamic_cast can.
    for (QObject* child : field->children())
        if (auto* speech = dynamic_cast<ValueSpeech*>(child)) return speech;
    return nullptr;
}

class AccessibleEntryField final : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEntryField(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return field()->text();
        // A field without a ValueSpeech falls through to the widget's own description.
        if (const ValueSpeech* speech = valueSpeechOf(field()); t == QAccessible::Description && speech)
            return speech->spoken(field()->text());
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        replaceAll(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = field()->isReadOnly();
        s.editable = !field()->isReadOnly();
        s.selectableText = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // With several bases each interface lies at its own address in the object. The cast must
        // come before the pointer turns into void*, or the caller would read the wrong part.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The whole text is one run, with no attributes of its own.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: 1 to 3 of "-10" gives "10".
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    // Where the character lies when the text starts at the field's left edge (a long text
    // scrolled sideways is not followed).
    QRect characterRect(int offset) const override {
        const QString t = field()->text();
        const QFontMetrics metrics = field()->fontMetrics();
        const QRect inside = field()->contentsRect().marginsRemoved(field()->textMargins());
        const int x = inside.left() + metrics.horizontalAdvance(t.left(offset));
        // Past the last character the width is 0, which leaves a rectangle marking where the
        // cursor would stand.
        const int width = offset < t.size() ? metrics.horizontalAdvance(t.at(offset)) : 0;
        return QRect(field()->mapToGlobal(QPoint(x, inside.center().y() - metrics.height() / 2)),
                     QSize(width, metrics.height()));
    }
    int offsetAtPoint(const QPoint& point) const override { return field()->cursorPositionAt(field()->mapFromGlobal(point)); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so only index 0 means anything; for others both
        // offsets stay 0.
        if (index != 0 || !field()->hasSelectedText()) return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0) field()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        // QLineEdit takes a start and a length, not an end: offsets 2 to 5 become start 2, length
        // 3.
        if (index == 0) field()->setSelection(startOffset, endOffset - startOffset);
    }
    // The line edit scrolls to keep its cursor in view, so moving the cursor brings the end of the
    // substring into sight.
    void scrollToSubstring(int, int endIndex) override { field()->setCursorPosition(endIndex); }

    // Edits by a screen reader go where typing goes: not into a read-only field, and through
    // the field's validator.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        QString t = field()->text();
        // The edit is made on a copy, so a refused result leaves the field as it was. Replacing 1
        // to 2 of "-10" with "2" gives "-20"; equal offsets insert, and an empty text deletes.
        t.replace(startOffset, endOffset - startOffset, text);
        replaceAll(t);
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(object()); }
    // Taken by value because validate() may change the text it is given; what it leaves is what
    // the field gets. A text the validator finds merely Intermediate is refused too.
    void replaceAll(QString text) {
        if (field()->isReadOnly()) return;
        int position = 0;
        if (field()->validator() && field()->validator()->validate(text, position) != QValidator::Acceptable) return;
        field()->setText(text);
    }
};

QAccessibleInterface* accessibleEntryField(const QString&, QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    // Null tells Qt to go on to its other factories, so unmarked fields and other widgets keep
    // their usual interface.
    return field && field->property(kWholeTextProperty).toBool() ? new AccessibleEntryField(field) : nullptr;
}

}  // namespace

void describeValueBy(QLineEdit* field, std::function<QString(const QString&)> spoken) {
    // The old one must go first, since valueSpeechOf() returns the first child it finds and would
    // keep answering with it. Deleting null does nothing.
    delete valueSpeechOf(field);  // a field says its value one way
    new ValueSpeech(std::move(spoken), field);
}

void makeWholeTextAccessible(QLineEdit* field) {
    // A static is initialised once, so later calls only set the property; the comma expression is
    // there to give it a value.
    static const bool registered = (QAccessible::installFactory(accessibleEntryField), true);
    (void)registered;
    field->setProperty(kWholeTextProperty, true);
}

}  // namespace lomivka
