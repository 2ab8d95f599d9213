#pragma once

#include <QString>
#include <exception>

// An error that stops the action that raised it. Its text is what the operator sees, exactly.
class Erro : public std::exception
{
public:
    explicit Erro(QString texto) : m_texto(std::move(texto)), m_utf8(m_texto.toUtf8()) {}
    const QString &texto() const noexcept { return m_texto; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_texto;
    QByteArray m_utf8;
};

// A text that is not a number by the one text-to-number rule.
class ErroConversao : public Erro
{
public:
    using Erro::Erro;
};

// A send or a bind that the system refused, with the system's error number when there is one (0
// otherwise), so that a caller can tell a port in use from one it has no right to.
class ErroSocket : public Erro
{
public:
    explicit ErroSocket(QString texto, int codigo = 0) : Erro(std::move(texto)), m_codigo(codigo) {}
    int codigo() const noexcept { return m_codigo; }

private:
    int m_codigo = 0;
};
