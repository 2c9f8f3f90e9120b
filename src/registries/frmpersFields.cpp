#include "frmpersFields.h"

#include "frmpers.h"

frmpersFields::frmpersFields(frmpers& card) : w(card) {}

void frmpersFields::wire() { (void)w; }
