#pragma once

#include "shell/Session.h"

namespace quelvant {

// "Draw" (the main window's Button1Click): the eV edges from the wavenumber fields, the spectrum
// sampled on the energy grid, its vertical range fitted and written into Edit6/Edit7, then the
// energy plot painted on host.energyPlot (if any).
void Draw(Session& session, Host& host);

// "ReDraw" (Button3Click): as Draw, but the vertical range is taken from Edit6/Edit7.
void ReDraw(Session& session, Host& host);

// "Draw_nm" (Button2Click): the wavelength window's fields mirrored from the main window, the
// spectrum computed on the wavelength grid (session.Nm) and painted on host.wavelengthPlot (if
// any).
void DrawNm(Session& session, Host& host);

// The field updates of ReDraw (the eV edges) and, with wavelengthWindow, of Draw_nm (the
// wavelength window's fields), without computing or painting anything: what a change of a field
// does while no states are loaded. A field the drawing reads that holds no number is an Error.
void FollowFieldsWithoutDrawing(Session& session, Host& host, bool wavelengthWindow);

// A band of no width or of negative width has no meaning: Sigma must be above 0.
inline constexpr const char* kSigmaNotPositive = "Sigma must be positive!!";
// kSigmaNotPositive as an Error unless Sigma holds a number above 0.
void RequirePositiveSigma(const Fields& fields, char decimalSeparator);

// The most points a spectrum may have: the steppers stop below it, and a count typed or given
// in the batch is refused at the drawing.
inline constexpr int kPointCountLimit = 100000;

}  // namespace quelvant
