#include "frmpersLookups.h"

#include "frmpers.h"

frmpersLookups::frmpersLookups(frmpers& card) : w(card) {}

void frmpersLookups::wire() { (void)w; }
