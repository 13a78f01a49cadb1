#pragma once
// What the programs read of the accounting database outside the generators.

#include <QString>
#include <vector>

namespace korva::db {
class Connection;
}

namespace korva::engine {

struct ClientRecord {
    QString clnt1;   // client name
    QString mexer;   // fiscal year, four characters
    QString endere;
    QString cgc;
};

struct Entity {
    int number = 0;
    QString name;
    QString entry() const;  // "001 - NAME", upper case
};

ClientRecord readClient(db::Connection& connection);
std::vector<Entity> readEntities(db::Connection& connection);
// NROSCRIPT of the first row of VERSAO; -1 when the table is empty.
int readScriptNumber(db::Connection& connection);

// The lowest script number the program works with.
constexpr int kMinimumScriptNumber = 7245;

QString outdatedScriptText();
QString missingRevenueTableText();
QString unmappedRevenueText();

// Revenue codes in use without a court code (the start-up warning).
bool hasUnmappedRevenueCodes(db::Connection& connection);

// The clean-up run when the generation opens; its result is not looked at.
void cleanUpChartOfAccounts(db::Connection& connection);

}  // namespace korva::engine
