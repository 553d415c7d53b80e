#pragma once

// One outside effect of the program (a box, a sound, the shell, the end of
// the process, ...): the real implementation, unless a test has put a
// stand-in in its place.
template <class Interface>
class Seam {
public:
    explicit Seam(Interface& real) : m_real(real) {}
    Interface& get() { return m_standIn ? *m_standIn : m_real; }
    void install(Interface* standIn) { m_standIn = standIn; }

private:
    Interface& m_real;
    Interface* m_standIn = nullptr;
};

// The one seam of an interface, with its real implementation built on
// first use.
template <class Interface, class Real>
Seam<Interface>& seamOf()
{
    static Real real;
    static Seam<Interface> seam(real);
    return seam;
}
