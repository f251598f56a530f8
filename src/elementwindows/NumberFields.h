#pragma once
// The number fields of one element window or layout dialog, kept by the window's own
// enumeration of them, so that a field is named by a value the compiler checks. Each
// window describes its fields once, in a table of rows: the field's id, its text field
// and buttons (members of the window's generated struct), the element key it shows and
// stores, its rule and the text it opens with. A field of a row the window left out of
// its table (a variant without that group) is absent: nullptr, and skipped by the
// whole-set calls.
#include "elementwindows/NumberField.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"

#include <QVariantMap>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>

class BevelButton;
class TextField;

// A rule that takes no automatic word, in the shape of a table's rule.
template <NumberRule (*Rule)()>
NumberRule FixedRule(const QString&) {
    return Rule();
}

template <class Ui, class Id>
struct NumberFieldRow {
    Id id;
    TextField* Ui::*field;
    BevelButton* Ui::*plus;
    BevelButton* Ui::*minus;
    PageKey::Key key;
    NumberRule (*rule)(const QString& autoText);
    const char* initial = nullptr;  // shown when the field is made; nullptr: the field's own text
};

// Id is an enumeration whose last value is Count.
template <class Id>
class NumberFields {
public:
    static constexpr std::size_t kCount = std::size_t(Id::Count);

    // Makes the fields of the rows from the window's controls. rows: a table that lives as
    // long as the program (the fields keep its keys); autoText: the window's shown word of
    // the automatic state; changed: as for NumberField.
    template <class Ui>
    void Make(const Ui& ui, std::type_identity_t<std::span<const NumberFieldRow<Ui, Id>>> rows, const QString& autoText,
              const std::function<void()>& changed) {
        for (const NumberFieldRow<Ui, Id>& row : rows) {
            const std::size_t index = std::size_t(row.id);
            m_fields[index] = new NumberField(ui.*row.field, ui.*row.plus, ui.*row.minus, row.rule(autoText), changed);
            m_keys[index] = &row.key;
            if (row.initial) m_fields[index]->SetValue(QString::fromLatin1(row.initial));
        }
    }

    NumberField* operator[](Id id) const { return m_fields[std::size_t(id)]; }

    // Shows each field's value from the element.
    void Fill(const QVariantMap& element) const {
        for (std::size_t i = 0; i < kCount; ++i)
            if (m_fields[i]) m_fields[i]->SetValue(PageGeneration::TextOf(element.value(*m_keys[i])));
    }
    // Writes each field's value into the element.
    void Collect(QVariantMap& element) const {
        for (std::size_t i = 0; i < kCount; ++i)
            if (m_fields[i]) element.insert(*m_keys[i], m_fields[i]->Value());
    }
    void SetEnabled(std::initializer_list<Id> ids, bool enabled) const {
        for (Id id : ids)
            if (NumberField* field = (*this)[id]) field->SetEnabled(enabled);
    }
    void SetAllEnabled(bool enabled) const {
        for (NumberField* field : m_fields)
            if (field) field->SetEnabled(enabled);
    }

private:
    std::array<NumberField*, kCount> m_fields{};
    std::array<const PageKey::Key*, kCount> m_keys{};
};
