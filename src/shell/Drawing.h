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

}  // namespace quelvant
