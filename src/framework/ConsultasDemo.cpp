/*
 * Each function returns a fixed statement text with named :parameters, which the caller binds
 * before running it.
 */
#include "framework/ConsultasDemo.h"

namespace qor::demo {

QString SqlEmpresasDoMes()
{
    return QStringLiteral("SELECT entCodigo, mrfMesAno, entNome, entCGC FROM Entidades "
                          "WHERE mrfMesAno = :mrfMesAno ORDER BY entCodigo");
}

QString SqlValoresProvTec()
{
    // The LEFT JOIN keeps every field in force for the quadro and month even when the company has
    // no stored value. vdrValor is Null in that case. The vigencia range is tested against
    // :mrfMesAno.
    return QStringLiteral(
        "SELECT d.cmpID, d.cmpNome, d.cmpTitulo, d.cmpFormatacao, v.vdrValor "
        "FROM (VigenciaCampos AS g INNER JOIN bib_DefCampos AS d ON g.cmpID = d.cmpID) "
        "LEFT JOIN ValoresProvTec AS v ON (v.cmpID = d.cmpID AND v.entCodigo = :entCodigo "
        "AND v.mrfMesAno = :mrfMesAno AND v.valSituPlano = :valSituPlano) "
        "WHERE d.quaID = :quaID AND g.vgcInicioVigencia <= :mrfMesAno AND g.vgcFimVigencia >= :mrfMesAno "
        "ORDER BY g.cmpNumero");
}

QString SqlInsereValorProvTec()
{
    return QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                          "VALUES (:entCodigo, :mrfMesAno, :valSituPlano, :cmpID, :vdrValor)");
}

QString SqlApagaValorProvTec()
{
    return QStringLiteral("DELETE FROM ValoresProvTec WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                          "AND valSituPlano = :valSituPlano AND cmpID = :cmpID");
}

} // namespace qor::demo
