#pragma once

#include "shell/Session.h"

namespace quelvant {

// ReDraw, then Draw_nm while the correlation check box is ticked.
void RedrawAfterChange(Session& session, Host& host);

// The conversions that leaving a range field (an edge in cm-1, nm or eV) runs on the other two
// fields of its edge, without the redraw.
void ApplyRangeField(Fields& fields, Field field, char decimalSeparator);

// Leaving a range field: ApplyRangeField, then RedrawAfterChange.
void RangeFieldExit(Session& session, Host& host, Field field);

// The point-count cap of the shared exit handler: above 10000, a message and "10000".
void CapPointCount(Host& host, char decimalSeparator);

// A Sigma typed at or below 0 is refused as the stepper refuses it: the message, and the field
// becomes 0.2.
void RepairSigma(Host& host, char decimalSeparator);

// Leaving Edit5, Edit6, Edit7, Edit8 or Edit11: RepairSigma, CapPointCount, then
// RedrawAfterChange.
void Edit7Exit(Session& session, Host& host);

// SpinButton1 ... SpinButton18, the upper (up = true) or lower arrow.
void SpinButtonClick(Session& session, Host& host, int number, bool up);

// The wavelength window's handlers: leaving its lower or upper wavelength field, leaving either
// vertical-range field, and any of its four "Update" buttons.
void Form2Edit1Exit(Session& session, Host& host);
void Form2Edit2Exit(Session& session, Host& host);
void Form2Edit3Exit(Session& session, Host& host);
void Form2Button1Click(Session& session, Host& host);

}  // namespace quelvant
