#pragma once

#include <QPointer>

// The program-wide instance of one window kind, reached by the window's
// name.  Touching it creates and loads the window if it is not loaded (the
// Load handler runs inside the touching code); release() drops the name,
// and a window that is still open stays open and working.
template <class FormType>
class Instance {
public:
    using Factory = FormType* (*)();

    explicit constexpr Instance(Factory factory) : m_factory(factory) {}
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    FormType& get()
    {
        if (!m_form || !m_form->isLoaded()) {
            // The name refers to the new window before its Load handler runs,
            // so the handler can touch its own instance.
            m_form = m_factory();
            m_form->load();
        }
        return *m_form;
    }
    FormType* operator->() { return &get(); }
    FormType& operator*() { return get(); }

    void release() { m_form = nullptr; }

    // The loaded window the name refers to, if any, without loading one.
    FormType* loaded() const { return m_form && m_form->isLoaded() ? m_form.data() : nullptr; }

private:
    Factory m_factory;
    QPointer<FormType> m_form;
};
