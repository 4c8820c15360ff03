/*
 * Holds the single shared hook table, built on first use.
 */
#include "app/ui/GanchosPrinc.h"

namespace qor::app {

GanchosPrinc &ganchosPrinc()
{
    static GanchosPrinc g;
    return g;
}

} // namespace qor::app
