#pragma once

#include "unidades/unidaderemota.h"

#include <QString>

#include <array>
#include <memory>

// The units found since the last search, the remembered unit and the selection rule. It answers
// which entry to select and show; the window does the showing.
class TabelaUnidades
{
public:
    static constexpr int Capacidade = 1000;

    TabelaUnidades();

    // Slot 1 to Capacidade.
    const UnidadeRemota &Unidade(int slot) const { return (*m_unidades)[size_t(slot - 1)]; }

    int QtdUnidades() const { return m_qtdUnidades; }
    const QString &SerieSelecionada() const { return m_serieSelecionada; }
    void SetSerieSelecionada(const QString &serie) { m_serieSelecionada = serie; }
    int SelecaoFixada() const { return m_selecaoFixada; }

    // A new search: the count and the fixed selection start again; the slots keep their texts.
    void IniciaProcura();

    struct Registro
    {
        bool listado = false;    // false: the table is full and the reply is not listed
        bool avisaCheia = false; // the first reply of this search that did not fit
        QString entrada;         // the unit list's new entry
        int selecionar = -1;     // entry to select and whose slot (entry + 1) to show; -1: leave as is
    };
    // Records one discovery reply in the next slot and applies the selection rule.
    Registro AddUR(const QString &remetente, const QString &texto);

private:
    std::unique_ptr<std::array<UnidadeRemota, Capacidade>> m_unidades;
    int m_qtdUnidades = 0;
    QString m_serieSelecionada;
    int m_selecaoFixada = 0;
    bool m_cheiaAvisada = false;
};
