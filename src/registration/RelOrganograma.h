#pragma once
// The printed organograms: the tree shown, one line per node indented by its
// level, under the standard report header. The lines go
// straight from the tree to the report: no file is written on the way. More
// than 250 lines print in 6-point type.

#include "framework/RelatBase.h"
#include "platform/report/DataSource.h"
#include "registration/Participacoes.h"

namespace qor {

class TfrmRelOrganograma : public TfrmRelat {
public:
    // `titulo`: the caption of the page title panel the tree is shown under.
    TfrmRelOrganograma(const QString &empresa, const QDate &mes, const QString &titulo,
                       const QList<cadastro::NoOrganograma> &nos, db::Connection *conexao = nullptr,
                       int pixelsFonte = 11);

    static constexpr int kLinhasFonteMenor = 250;
    bool fonteMenor() const { return m_fonteMenor; }

private:
    report::MemoryDataSource m_linhas;
    bool m_fonteMenor = false;
};

// The shareholders and the participated companies trees of the registration window.
class TfrmRelOrgAcionista : public TfrmRelOrganograma {
public:
    using TfrmRelOrganograma::TfrmRelOrganograma;
};
class TfrmRelOrgParticipada : public TfrmRelOrganograma {
public:
    using TfrmRelOrganograma::TfrmRelOrganograma;
};

// The organisational chart (company or holding) of the older registration
// window, in smaller type.
class TfrmRelRelacionamentosOrg : public TfrmRelOrganograma {
public:
    TfrmRelRelacionamentosOrg(const QString &empresa, const QDate &mes, const QString &titulo,
                              const QList<cadastro::NoOrganograma> &nos, db::Connection *conexao = nullptr)
        : TfrmRelOrganograma(empresa, mes, titulo, nos, conexao, 9)
    {
    }
};

} // namespace qor
