#!/usr/bin/env python3
"""Writes the expected spectrum files of the quelvant-cli end-to-end tests.

An independent second computation of the same sums, in plain Python doubles: the program forms
some intermediates in extended precision, which can only move a value that lies on a rounding
boundary of the 4-digit files, and none of these do. Run it from this folder after changing a
fixture or a case, and check the ESI tables and listings (written by hand) at the same time.
"""

import math
from decimal import ROUND_HALF_UP, Decimal

HC_CM = 1.98644881010464e-23  # J cm
HC_NM = 1.98644881010464e-16  # J nm
CHARGE = 1.60217733e-19  # J per eV


def text15(x):
    """A field's text read back: 15 significant digits."""
    return float('%.15g' % x)


def cm_to_ev(cm):
    return cm * HC_CM / CHARGE


def round6(x):
    return round(x * 1e6) / 1e6  # Python rounds halves to even


def profile(sigma, e, ec):
    d = e - ec
    t = ((d * d) / 2) / sigma / sigma
    return ((1 / math.sqrt(2 * math.pi)) / sigma) * math.exp(-t)


def fixed(value, decimals):
    q = Decimal(value).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return ('%.*f' % (decimals, q)).rjust(10)


def scientific(value):
    if value == 0:
        return ' 0.000E+0000'
    d = Decimal(value)
    sign = '-' if d < 0 else ' '
    d = abs(d)
    exponent = d.adjusted()
    mantissa = (d.scaleb(-exponent)).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP)
    if mantissa >= 10:
        mantissa = (mantissa / 10).quantize(Decimal('0.001'), rounding=ROUND_HALF_UP)
        exponent += 1
    return '%s%sE%s%04d' % (sign, mantissa, '-' if exponent < 0 else '+', abs(exponent))


def write(name, rows):
    with open(name, 'wb') as f:
        for x, y in rows:
            f.write((x + '\t' + y + '\r\n').encode('ascii'))


def energy_rows(states, sigma, n, left_cm, right_cm):
    high = text15(cm_to_ev(left_cm))
    low = text15(cm_to_ev(right_cm))
    rows = []
    for k in range(n):
        e = low + (k * (high - low)) / (n - 1)
        s = 0.0
        for ev, f in states:
            s = s + profile(sigma, e, ev) * f
        rows.append((fixed(e, 6), scientific(s)))
    return rows


def wavelength_rows(states, sigma, n, low_nm, high_nm):
    rows = []
    for j in range(n):
        lam = low_nm + (j * (high_nm - low_nm)) / (n - 1)
        e = (HC_NM / lam) / CHARGE
        s = 0.0
        for ev, f in states:
            s = profile(sigma, ev, e) * f + s
        rows.append((fixed(lam, 4), scientific(s)))
    return rows


# The log's energies as it prints them (the load takes them again from the excitation block).
LOG_STATES = [(3.5, 0.05), (4.2, 0.008), (4.9594, 0.1)]
# A table carries wavelengths only: the energies come from the 6-decimal wavenumbers.
TABLE_STATES = [(round6(cm_to_ev(round6(1e7 / nm))), f)
                for nm, f in [(354.24, 0.05), (295.2, 0.008), (250.0, 0.1)]]

# Starting fields: 100000 and 10000 cm-1 (100 and 1000 nm), Sigma 0.2, 300 points.
write('three_states_energy.txt', energy_rows(LOG_STATES, 0.2, 300, 100000, 10000))
write('three_states_wavelength.txt', wavelength_rows(LOG_STATES, 0.2, 300, 100, 1000))
write('table_energy.txt', energy_rows(TABLE_STATES, 0.2, 300, 100000, 10000))
write('table_wavelength.txt', wavelength_rows(TABLE_STATES, 0.2, 300, 100, 1000))
# --left-nm 200 --right-nm 600 --sigma 0.1 --points 50: leaving the nm fields writes the
# wavenumbers 1e7 / nm as 15-digit texts.
write('options_energy.txt',
      energy_rows(LOG_STATES, 0.1, 50, text15(1e7 / 200), text15(1e7 / 600)))
write('options_wavelength.txt', wavelength_rows(LOG_STATES, 0.1, 50, 200, 600))
