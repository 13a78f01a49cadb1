#include "Fifo.h"

namespace korva::test {

bool fifosExist()
{
    return false;
}

bool makeFifo(const QString&)
{
    return false;
}

}  // namespace korva::test
