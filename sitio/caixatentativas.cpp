#include "sitio/caixatentativas.h"

#include "motor/limites.h"

#include <QFontMetrics>
#include <QLineEdit>

CaixaTentativas::CaixaTentativas(QWidget *parent) : QSpinBox(parent)
{
    setRange(Vazia, MaisTentativas);
    setValue(Vazia);
}

std::optional<int> CaixaTentativas::tentativas() const
{
    return value() == Vazia ? std::nullopt : std::optional(value());
}

void CaixaTentativas::setTentativas(std::optional<int> n)
{
    setValue(n.value_or(Vazia));
}

void CaixaTentativas::setDica(const QString &dica)
{
    lineEdit()->setPlaceholderText(dica);
    updateGeometry();
}

QSize CaixaTentativas::sizeHint() const
{
    // Room for the grey text of the empty box too, not only for the widest number.
    QSize tamanho = QSpinBox::sizeHint();
    const QFontMetrics medida(font());
    const int falta = medida.horizontalAdvance(lineEdit()->placeholderText())
                      - medida.horizontalAdvance(textFromValue(maximum()));
    if (falta > 0)
        tamanho.rwidth() += falta;
    return tamanho;
}

QString CaixaTentativas::textFromValue(int valor) const
{
    return valor == Vazia ? QString() : QSpinBox::textFromValue(valor);
}

int CaixaTentativas::valueFromText(const QString &texto) const
{
    return texto.trimmed().isEmpty() ? Vazia : QSpinBox::valueFromText(texto);
}

QValidator::State CaixaTentativas::validate(QString &texto, int &posicao) const
{
    if (texto.trimmed().isEmpty())
        return QValidator::Acceptable;
    // The empty box is the only value below 0: a typed sign is refused, as --retries refuses it.
    if (texto.contains(u'-') || texto.contains(u'+'))
        return QValidator::Invalid;
    return QSpinBox::validate(texto, posicao);
}
