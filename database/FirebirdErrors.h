#pragma once
// Turns Firebird's errors into DatabaseError carrying the database's whole text.

#include "database/Connection.h"

#include <firebird/Interface.h>

#include <QString>

#include <utility>

namespace korva::db::firebird {

// Every line of the status, as the client library formats it.
QString statusText(Firebird::IUtil* util, Firebird::IStatus* status);

// Whether the error code is anywhere in the status vector's chain.
bool carriesCode(const intptr_t* vector, intptr_t code);

// DatabaseError with the status's text; LockConflictError when another transaction holds the row.
[[noreturn]] void throwDatabaseError(Firebird::IUtil* util, Firebird::IStatus* status);

// Runs `work`; a Firebird error escaping it becomes DatabaseError.
template <class Work>
decltype(auto) translateErrors(Firebird::IUtil* util, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const Firebird::FbException& error) {
        throwDatabaseError(util, error.getStatus());
    }
}

}  // namespace korva::db::firebird
