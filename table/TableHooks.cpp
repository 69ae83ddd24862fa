/*
 * Keeps one set of hooks for the whole process, built on the first call.
 */
#include "table/TableHooks.h"

ComputerPlayerHooks& computerPlayerHooks() {
    static ComputerPlayerHooks hooks;
    return hooks;
}
