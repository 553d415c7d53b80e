#pragma once

#include <QPointer>

class Form;

// The program-wide instance of one window, reached by the window's name.
// Touching it creates and loads the window if it is not loaded (the Load
// handler runs inside the touching code); release() drops the name, and a
// window that is still open stays open and working.
//
// FormInstance reaches the window as a plain Form, so code that only
// places, shows or unloads a window need not know its kind.
class FormInstance {
public:
    using Factory = Form* (*)();

    explicit constexpr FormInstance(Factory factory) : m_factory(factory) {}
    FormInstance(const FormInstance&) = delete;
    FormInstance& operator=(const FormInstance&) = delete;

    // A touch of the name.
    Form& form();

    void release();

    // The loaded window the name refers to, if any, without loading one.
    Form* loadedForm() const;

private:
    Factory m_factory;
    QPointer<Form> m_form;
};

// The same name with the window's own kind.
template <class FormType>
class Instance : public FormInstance {
public:
    // `make` is a function without captures that creates the window.
    template <class Make>
    explicit constexpr Instance(Make) : FormInstance([]() -> Form* { return Make{}(); })
    {
    }

    FormType& get() { return static_cast<FormType&>(form()); }
    FormType* operator->() { return &get(); }
    FormType& operator*() { return get(); }

    FormType* loaded() const { return static_cast<FormType*>(loadedForm()); }
};
