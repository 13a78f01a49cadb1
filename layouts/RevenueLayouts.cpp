// Revenue files: the budget's revenue estimates (sent with January) and the month's collected
// revenue, both in the court's revenue codes. A revenue code without a valid court code blocks
// the whole file, whichever entity uses it.

#include "core/TextHelpers.h"
#include "database/Connection.h"
#include "database/Installation.h"
#include "layouts/AllLayouts.h"
#include "mapping/CourtRevenueTable.h"

#include <QSet>

namespace korva::layouts {

namespace {

using engine::column;
using engine::derived;
using engine::Layout;
using engine::LogFn;
using engine::Row;
using engine::rowRule;
using engine::RunValues;

const QString kResolver = QStringLiteral("MÓDULO TCE AM - CONFIGURAÇÕES - RELACIONAR RECEITAS");

// The court's codes as digits, for the look-up of the codes the suite has mapped. The table is
// the one of the program's installation, as the start-up check finds it.
QSet<QString> courtCodes()
{
    QSet<QString> codes;
    const Installation installation(programFolder());
    for (const mapping::CourtRevenue& revenue : mapping::loadCourtRevenueTable(mapping::courtRevenueTablePath(installation)))
        codes.insert(OnlyDigit(revenue.RECEITA));
    return codes;
}

// Walks a validation result (columns COD_TCE and CODRE); `problem` says what to report for a
// row, or nothing. Returns whether anything was reported.
template <class Problem>
bool reportRows(db::Connection& connection, const QString& query, const LogFn& log, Problem&& problem)
{
    bool sair = false;
    const auto rows = connection.query(query);
    const int codTce = rows->columnIndex(u"COD_TCE");
    const int codre = rows->columnIndex(u"CODRE");
    for (int recNo = 1; rows->next(); ++recNo) {
        const QString descricao = problem(rows->text(codTce));
        if (descricao.isEmpty())
            continue;
        log(descricao + rows->text(codre) + QStringLiteral(")"), kResolver, recNo);
        sair = true;
    }
    return sair;
}

// The validation of both files. `unmappedQuery` finds the codes without a court code;
// `mappedQuery` the codes with one, each of which must exist in the court's table (a code the
// court does not know would be refused on upload).
bool validateRevenueCodes(db::Connection& connection, const QString& unmappedQuery, const QString& mappedQuery,
                          const LogFn& log)
{
    const bool unmapped = reportRows(connection, unmappedQuery, log, [](const QString& codTce) {
        return isBlank(codTce) ? QStringLiteral("CÓDIGO DE RECEITA TCE NÃO PODE SER VAZIO. (RECEITA NUVEO N° ")
                                      : QString();
    });
    std::optional<QSet<QString>> known;  // read only when there is a code to look up
    const bool invalid = reportRows(connection, mappedQuery, log, [&known](const QString& codTce) {
        if (isBlank(codTce))
            return QString();
        if (!known)
            known = courtCodes();
        return known->contains(OnlyDigit(codTce)) ? QString()
                                                  : QStringLiteral("CÓDIGO DE RECEITA INVÁLIDO PARA O TCE. (RECEITA NUVEO N° ");
    });
    return !unmapped && !invalid;
}

Layout previsaoReceita()
{
    Layout layout;
    layout.arqREM = QStringLiteral("PREVISAORECEITA.REM");
    layout.recordLength = 31;
    // Both queries compare the month with '01': the estimates go with January only.
    layout.preflight = [](db::Connection& connection, const RunValues& v, const LogFn& log) {
        const QString unmapped =
            QStringLiteral("SELECT DISTINCT C.COD_TCE, A.CODRE FROM RECORC A INNER JOIN RECTAB C ON C.CODRE = A.CODRE WHERE   SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN ('95')   and COALESCE(C.COD_TCE,'') = ''   AND '01' = ")
            + v.MES
            + QStringLiteral("ORDER BY 2 ");
        const QString mapped =
            QStringLiteral("SELECT DISTINCT C.COD_TCE, A.CODRE FROM RECORC A INNER JOIN RECTAB C ON C.CODRE = A.CODRE WHERE   SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN ('95')   and COALESCE(C.COD_TCE,'') <> ''   AND '01' = ")
            + v.MES
            + QStringLiteral(" ORDER BY 2 ");
        return validateRevenueCodes(connection, unmapped, mapped, log);
    };
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, B.COD_TCE AS CODIGO,      Sum(Coalesce(A.TOTOR, 0)) AS VALOR FROM RECORC A INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral(" AND SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN ('95') ")
            + QStringLiteral("Group by 1, 2  ")
            + QStringLiteral(" ")
            + QStringLiteral(" UNION ALL ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT A.EMPRESA, ")
            + QStringLiteral("    '9'||SUBSTRING(REPLACE(A.CODRE,'.','') FROM 1 FOR 8)  AS CODIGO, ")
            + QStringLiteral("     SUM(D.VALOR) AS VALOR ")
            + QStringLiteral("FROM RECORC A ")
            + QStringLiteral("INNER JOIN RECORC_DEDUCOES D ON D.FICHA = A.FICHA ")
            + QStringLiteral("INNER JOIN TABEMPRESA B ON B.empresa = A.empresa ")
            + QStringLiteral("INNER JOIN RECTAB C ON C.codre = D.CODRE_REF ")
            + QStringLiteral("WHERE ")
            + v.MES
            + QStringLiteral(" = '01' ")
            + QStringLiteral("GROUP BY 1, 2 ");
    };
    layout.fields = {
        {column(QStringLiteral("CODIGO")), FieldCode::S, 15},  // 1 court code, or "9" + deducted code
        {column(QStringLiteral("VALOR")), FieldCode::V, 16},   // 2 estimate or deductions
    };
    return layout;
}

Layout receitaLancada()
{
    Layout layout;
    layout.arqREM = QStringLiteral("RECEITALANCADA.REM");
    layout.recordLength = 36;
    layout.preflight = [](db::Connection& connection, const RunValues& v, const LogFn& log) {
        const QString unmapped =
            QStringLiteral("SELECT DISTINCT C.COD_TCE, B.CODRE FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN RECTAB C ON C.CODRE = B.CODRE WHERE   SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95')   AND B.EXTRA = 'N'   and COALESCE(C.COD_TCE,'') = ''   AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("ORDER BY 2 ");
        const QString mapped =
            QStringLiteral("SELECT DISTINCT C.COD_TCE, B.CODRE FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN RECTAB C ON C.CODRE = B.CODRE WHERE   SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95')   AND B.EXTRA = 'N'   and COALESCE(C.COD_TCE,'') <> ''   AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ORDER BY 2 ");
        return validateRevenueCodes(connection, unmapped, mapped, log);
    };
    layout.query = [](const RunValues& v) {
        return QStringLiteral("SELECT DISTINCT B.EMPRESA, C.COD_TCE AS CODIGO,    ")
            + QStringLiteral("CASE     WHEN A.VAREC >= 0 THEN '1'     WHEN A.VAREC < 0  THEN '2'     ")
            + QStringLiteral("ELSE '1'   END AS TIPO,    CASE WHEN SUM(A.VAREC) < 0 THEN SUM(A.VAREC) * -1 ")
            + QStringLiteral("ELSE SUM(A.VAREC) END AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA ")
            + QStringLiteral("INNER JOIN RECTAB C ON C.CODRE = B.CODRE WHERE   SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95')   AND B.EXTRA = 'N'   AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("Group by 1, 2, 3 ")
            + QStringLiteral(" ")
            + QStringLiteral(" UNION ALL ")
            + QStringLiteral(" ")
            + QStringLiteral("SELECT DISTINCT B.EMPRESA, ")
            + QStringLiteral("  '9'||SUBSTRING(REPLACE(B.CODRE,'.','') FROM 1 FOR 8) AS CODIGO, ")
            + QStringLiteral(" ")
            + QStringLiteral("  CASE ")
            + QStringLiteral("    WHEN A.VAREC >= 0 THEN '2' ")
            + QStringLiteral("    WHEN A.VAREC < 0  THEN '1' ")
            + QStringLiteral("    ELSE '1' ")
            + QStringLiteral("  END AS TIPO, ")
            + QStringLiteral(" ")
            + QStringLiteral("  CASE WHEN SUM(A.VAREC) < 0 THEN SUM(A.VAREC) ELSE SUM(A.VAREC) END AS VALOR ")
            + QStringLiteral("FROM receit A ")
            + QStringLiteral("INNER JOIN recdis B ON B.ficha = A.fichadeduz ")
            + QStringLiteral("INNER JOIN recdis C ON C.ficha = A.ficha ")
            + QStringLiteral("INNER JOIN tabempresa D ON D.empresa = B.empresa ")
            + QStringLiteral("INNER JOIN RECTAB E ON E.CODRE = C.CODRE ")
            + QStringLiteral("WHERE ")
            + QStringLiteral("  B.EXTRA = 'N' ")
            + QStringLiteral("  AND SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95') ")
            + QStringLiteral("  AND EXTRACT(MONTH FROM A.DTLAN) = ")
            + v.MES
            + QStringLiteral("  AND EXTRACT(YEAR FROM A.DTLAN) = ")
            + v.Mexer
            + QStringLiteral(" ")
            + QStringLiteral("GROUP BY 1,2,3 ");
    };
    // The direction carries the sign: the deduction half of the query leaves a negative sum
    // negative, which would give the court a signed amount in the opposite direction.
    layout.steps = {rowRule([](Row& row) {
        QString valor = row.value(QStringLiteral("VALOR"));
        if (valor.startsWith(u'-'))
            valor.remove(0, 1);
        row.setDerived(QStringLiteral("VALOR"), valor);
    })};
    layout.fields = {
        {column(QStringLiteral("TIPO")), FieldCode::N, 5},     // 1 direction: 1 in, 2 out
        {column(QStringLiteral("CODIGO")), FieldCode::N, 15},  // 2 court code, or "9" + deducted code
        {derived(QStringLiteral("VALOR")), FieldCode::V, 16},  // 3 amount, without sign
    };
    return layout;
}

}  // namespace

void addRevenueLayouts(engine::LayoutCatalog& catalog)
{
    catalog.add(previsaoReceita());
    catalog.add(receitaLancada());
}

}  // namespace korva::layouts
