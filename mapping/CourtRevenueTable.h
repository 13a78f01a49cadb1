#pragma once
// The court's revenue table as the suite delivers it (AM_RECEITAS_2015.xml in TABDEF), and the
// matching rules the search window and the automatic mapping apply to it.

#include "database/Installation.h"

#include <QString>
#include <vector>

namespace korva::mapping {

struct CourtRevenue {
    QString RECEITA;       // court revenue code as the table writes it (digits, maybe with dots)
    QString NOME;          // description
    QString NIVEL;         // level in the court's hierarchy
    QString REC_SUPERIOR;  // code of the parent revenue
};

enum class CourtRevenueColumn { Receita, Nome, Nivel, RecSuperior };

// "AM_RECEITAS_2015.xml"
QString courtRevenueFileName();
// The table in the installation's definitions folder (path code TD).
QString courtRevenueTablePath(const Installation& installation);

// Reads the table, ordered by RECEITA. Throws engine::DataPacketError naming the file when it is
// missing, damaged, or lacks the RECEITA or NOME field.
std::vector<CourtRevenue> loadCourtRevenueTable(const QString& path);

const QString& columnValue(const CourtRevenue& revenue, CourtRevenueColumn column);
// Ascending by one column; rows with equal values keep their order.
void sortCourtRevenues(std::vector<CourtRevenue>& revenues, CourtRevenueColumn column);

// SQL LIKE as the in-memory table's filter knows it: "%" matches any run of characters, every
// other character only itself, letter case included.
bool likeMatches(const QString& text, const QString& pattern);

// The text with its accents dropped and its letters in one case: "Inspeção" and "INSPECAO"
// fold alike.
QString searchFolded(const QString& text);

// The search box's rule: a text of blanks shows every row; any other text, taken as typed but
// blind to letter case and accents (the court writes its descriptions in upper case with
// accents), must occur in RECEITA or in NOME ("%" still acting as a wildcard inside it).
bool matchesSearch(const CourtRevenue& revenue, const QString& searchText);

// What the search box starts with for a suite revenue code: its first five characters
// once the dots are gone ("1.1.1.2.02.00" gives "11120").
QString searchPrefill(const QString& CODRE);

}  // namespace korva::mapping
