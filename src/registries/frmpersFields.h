// The editing rules of the employee card's text boxes, date groups (txy,
// txm, txd with VSy, VSm, VSd) and of the option groups payment method,
// pick-up need and the own back methods. The card creates this part with
// itself and calls wire() once its controls exist.
#pragma once

class frmpers;

class frmpersFields {
public:
    explicit frmpersFields(frmpers& card);
    // Connects the handlers of the text boxes, date groups and option groups.
    void wire();

private:
    frmpers& w;
};
