#pragma once
// The data model of the registration window: the company's Entidades row of
// the month with its look-up lists, the person list of the responsible
// persons, the check lists of the operation pages, the regions row, the DPVAT
// ombudsman data and the contacts. One class serves both generations of the
// window: the older one (months before 05/2014) reads the row without the
// columns that only the newer window edits, and has no OPIN, brokerage or
// geographic-area lists.
//
// Datasets are opened by the window for a company and month and closed when
// it closes; the model holds no rows across two companies or months. Posting
// the Entidades row checks the lengths of its texts first (EQorError names
// the field); every value is bound.

#include "registration/Cadastro.h"

#include <QObject>
#include <QStringList>

namespace qor::db {
class Connection;
class Query;
}

namespace qor::cadastro {

class TdmCadastrais2 : public QObject {
    Q_OBJECT
public:
    enum class Geracao { Atual, Antiga };
    explicit TdmCadastrais2(db::Connection &c, Geracao g = Geracao::Atual, QObject *parent = nullptr);
    ~TdmCadastrais2() override;

    db::Connection &conexao() const { return m_con; }
    Geracao geracao() const { return m_geracao; }

    // The row and its look-ups.
    db::Query *tblEntidades;
    db::Query *sqlAtvEconomica;
    db::Query *sqlGrpEconomico;
    db::Query *sqlTipoVinculacao;
    db::Query *sqlUF;
    db::Query *qrycdspaises;
    db::Query *sqlAtosNormativos;
    db::Query *sqlPessoas;          // natural persons of the company and month
    db::Query *sqlCargo;
    db::Query *sqlEntidadesOpinCadastrais;
    db::Query *qryGrupoRamo;
    // Check lists: source, insert and delete of each.
    db::Query *sqlRamosSeguros, *sqlInsereRamosSelecionados, *sqlDeletaRamo;
    db::Query *sqlExibeGrupos, *sqlInsereGrupos, *sqlDeletaGrupos;
    db::Query *sqlExibeTipos, *sqlInsereTipos, *sqlDeletaTipos;
    db::Query *sqlExibeArea, *sqlInsereArea, *sqlDeletaArea;
    // Reinsurers operated with (older window, months before 09/2008).
    db::Query *sqlSourceResseguradoras, *sqlInsereResseguradoras, *sqlDeletaUm;
    // Regions, DPVAT ombudsman.
    db::Query *sqlRegioes1;
    db::Query *QrydadosOuvidor;
    // Contacts.
    db::Query *sqlTiposContatos;
    db::Query *sqlPessoasContatos;

    // Opens the look-up lists for the month.
    void AbreListas(const QDate &mes);
    // Re-opens the Entidades row of the company and month (a pending edit is
    // cancelled first). False when the company has no row for the month.
    bool AbreEntidade(const QString &empresa, const QDate &mes);
    // Posts the row when it is being edited; EQorError for a text too long.
    void GravaEntidade();
    void CancelaEntidade();
    bool entidadeEditando() const;
    void EditaEntidade();

    void AbrePessoas(const QString &empresa, const QDate &mes);
    void AbreOpin(const QString &empresa);

    // Opens the regions row of the company and month, or starts a new one
    // (next rgoID over the table, no region checked) to be posted later.
    void CarregaRegioes(const QString &empresa, const QDate &mes);
    // Puts the typed process number in the row and posts it (when open).
    void GravaRegioes(const QString &numeroProcesso);

    // The DPVAT ombudsman rows whose validity holds the month.
    void AbreDadosOuvidor(const QDate &mes);

    // Contact types in force (with " TODOS" as 0; only type 1 for market 5)
    // and the contacts of a type (0 = every type).
    void AbreTiposContatos(const QDate &mes, int mercado);
    void AbreContatos(const QString &empresa, const QDate &mes, int tipo);

    // The twelve operation flags of the row as it stands.
    FlagsCadastro Flags() const;

    // The reload rules of the kind of company (Operações page), applied to
    // the row and posted: a company with its own direct shareholders becomes
    // "C" (the returned warning says so), a blocked-pension flag not read at
    // the selection is cleared, markets other than 1 and 5 become "C",
    // market 5 becomes "S".
    QString AplicaRegrasTipoSociedade(const SelecaoCadastro &sel);

    // The row's statute.
    QByteArray Estatuto() const;
    QString NomeEstatuto() const;
    void CarregaEstatuto(const QString &caminho);

    void FechaTudo();

private:
    db::Query *nova(const QString &nome, const QString &sql = QString());
    db::Connection &m_con;
    Geracao m_geracao;
};

} // namespace qor::cadastro
