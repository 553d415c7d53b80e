#include "platform/Instance.h"

#include "platform/Form.h"

Form& FormInstance::form()
{
    if (!m_form || !m_form->isLoaded()) {
        // The name refers to the new window before its Load handler runs,
        // so the handler can touch its own instance.
        m_form = m_factory();
        m_form->load();
    }
    return *m_form;
}

void FormInstance::release()
{
    m_form = nullptr;
}

Form* FormInstance::loadedForm() const
{
    return m_form && m_form->isLoaded() ? m_form.data() : nullptr;
}
