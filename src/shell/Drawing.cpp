#include "shell/Drawing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/UnitConversion.h"
#include "spectrum/EnergyPlot.h"
#include "spectrum/EnergyTransform.h"
#include "spectrum/ExperimentOverlay.h"
#include "spectrum/SpectrumModel.h"
#include "spectrum/WavelengthPlot.h"

namespace quelvant {

namespace {

// The picture sizes the mapping state takes when no picture is drawn (the batch front end).
constexpr int kEnergyPlotWidth = 933;
constexpr int kEnergyPlotHeight = 408;
constexpr int kWavelengthPlotWidth = 823;
constexpr int kWavelengthPlotHeight = 513;

enum class VerticalRange { FitToSpectrum, FromFields };

int pointCountIn(const Fields& fields) {
    const int n = IntegerIn(fields, Field::PointCount);
    if (n < 2)
        throw Error("The number of points must be at least 2, but " +
                    FieldDescription(Field::PointCount) + " holds " + std::to_string(n));
    if (n >= kPointCountLimit)
        throw Error("The number of points must be below " + std::to_string(kPointCountLimit) +
                    ", but " + FieldDescription(Field::PointCount) + " holds " + std::to_string(n) +
                    "; nothing was drawn");
    return n;
}

void requireSigmaForStates(double sigma, const ExcitationTable& table) {
    if (!(sigma > 0) && table.StateCount > 0) throw Error(kSigmaNotPositive);
}

void refuseEmptyEnergyPicture(const Session& session, const Fields& fields,
                              VerticalRange vertical) {
    const PlotState& plot = session.Plot;
    const char sep = session.DecimalSeparator;
    if (vertical == VerticalRange::FitToSpectrum && session.Table.StateCount == 0)
        throw Error(
            "There is nothing to draw yet: load a Gaussian log (Open_Gaussian_Log) or a "
            "wavelength/f table (Open_nm_tab__f) first");
    if (plot.EnergyLow == plot.EnergyHigh)
        throw Error("The left and right edges of the energy range are equal (" +
                    FieldDescription(Field::LeftEv) + " and " + FieldDescription(Field::RightEv) +
                    " both hold " + fields.text(Field::LeftEv) +
                    "), so the spectrum cannot be drawn over it");
    if (plot.SpectrumMin == plot.SpectrumMax) {
        if (vertical == VerticalRange::FitToSpectrum)
            throw Error("The spectrum is flat (every sample is " +
                        FloatToStr(plot.SpectrumMin, sep) +
                        "), so its vertical range is empty and it cannot be drawn");
        throw Error("The bottom and top of the vertical range are equal (" +
                    FieldDescription(Field::SpectrumBottom) + " and " +
                    FieldDescription(Field::SpectrumTop) + " both hold " +
                    FloatToStr(plot.SpectrumMin, sep) + "), so the spectrum cannot be drawn");
    }
}

// The states as shown, whose bands a drawing sums. When no spectrum is wanted they are only
// checked, and none are summed: that costs nothing and leaves the grids, and the checks made on
// the way to the sums, as they are.
ExcitationTable shownStates(const Session& session, const Host& host) {
    if (host.wantsSpectra) return TransformedStates(session.Table, session.Transform);
    CheckTransformedStates(session.Table, session.Transform);
    return {};
}

double roundedToThousandths(double value) {
    return static_cast<double>(static_cast<long double>(RoundHalfEven(1000.0L * value)) / 1000.0L);
}

// The top of a fitted range as Draw writes it: to three decimals, unless that would write 0 for a
// spectrum above 0 (every f tiny), which the next redraw would refuse as an empty range; then to
// three significant digits.
double publishedTop(double top) {
    const double rounded = roundedToThousandths(top);
    if (rounded != 0 || !(top > 0)) return rounded;
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", top);
    return std::strtod(text, nullptr);
}

void writeEnergyEdges(Fields& fields, char sep) {
    fields.setText(Field::LeftEv, FloatToStr(CmToEv(NumberIn(fields, Field::LeftCm, sep)), sep));
    fields.setText(Field::RightEv, FloatToStr(CmToEv(NumberIn(fields, Field::RightCm, sep)), sep));
}

void mirrorIntoWavelengthWindow(Fields& fields) {
    fields.setText(Field::WavelengthBottom, fields.text(Field::SpectrumBottom));
    fields.setText(Field::WavelengthTop, fields.text(Field::SpectrumTop));
    fields.setText(Field::WavelengthLow, fields.text(Field::LeftNm));
    fields.setText(Field::WavelengthHigh, fields.text(Field::RightNm));
    fields.setText(Field::WavelengthLowCaption, fields.text(Field::LeftNm));
    fields.setText(Field::WavelengthHighCaption, fields.text(Field::RightNm));
}

// Draw and ReDraw differ only in where the vertical range comes from.
void drawEnergy(Session& session, Host& host, VerticalRange vertical) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    PlotState& plot = session.Plot;

    writeEnergyEdges(fields, sep);

    // The eV edges are read back from the texts just written, so they carry 15 digits.
    const int n = pointCountIn(fields);
    plot.Sigma = NumberIn(fields, Field::Sigma, sep);
    plot.EnergyLow = NumberIn(fields, Field::RightEv, sep);
    plot.EnergyHigh = NumberIn(fields, Field::LeftEv, sep);
    requireSigmaForStates(plot.Sigma, session.Table);

    const ExcitationTable shown = shownStates(session, host);
    Canvas* canvas = host.energyPlot;
    BandSource bands;
    SampleSpectrum(plot, shown, n, canvas != nullptr ? &bands : nullptr);

    if (vertical == VerticalRange::FitToSpectrum) {
        FindSpectrumRange(plot);
        // Published to three decimals; the picture keeps the unrounded range.
        fields.setText(Field::SpectrumBottom,
                       FloatToStr(roundedToThousandths(plot.SpectrumMin), sep));
        fields.setText(Field::SpectrumTop, FloatToStr(publishedTop(plot.SpectrumMax), sep));
    } else {
        plot.SpectrumMin = NumberIn(fields, Field::SpectrumBottom, sep);
        plot.SpectrumMax = NumberIn(fields, Field::SpectrumTop, sep);
    }

    SetEnergyAxes(plot, canvas ? canvas->width() : kEnergyPlotWidth,
                  canvas ? canvas->height() : kEnergyPlotHeight);
    if (canvas == nullptr) return;

    refuseEmptyEnergyPicture(session, fields, vertical);
    PaintEnergyPlot(*canvas, plot, shown, bands,
                    [&fields, sep] { return NumberIn(fields, Field::BarScale, sep); });
    if (session.Experiment)
        PaintEnergyOverlay(*canvas, plot, *session.Experiment,
                           OverlayScale(*session.Experiment, plot.EnergyLow, plot.EnergyHigh,
                                        LargestSample(plot.SpectrumEv).value_or(0)));
}

}  // namespace

void DrawNm(Session& session, Host& host) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    PlotState& plot = session.Plot;

    mirrorIntoWavelengthWindow(fields);

    WavelengthView view;
    view.nmMin = NumberIn(fields, Field::LeftNm, sep);
    view.nmMax = NumberIn(fields, Field::RightNm, sep);
    view.yMin = NumberIn(fields, Field::SpectrumBottom, sep);
    view.yMax = NumberIn(fields, Field::SpectrumTop, sep);
    view.n = pointCountIn(fields);
    const double sigma = NumberIn(fields, Field::Sigma, sep);

    // Refused before anything is drawn, so the picture and the last wavelength spectrum stay
    // as they were.
    const auto refuseWavelength = [&](Field edge, double nm) {
        if (nm <= 0)
            throw Error("The wavelength range must lie above 0 nm, but " + FieldDescription(edge) +
                        " holds " + FloatToStr(nm, sep));
    };
    refuseWavelength(Field::LeftNm, view.nmMin);
    refuseWavelength(Field::RightNm, view.nmMax);
    if (view.nmMin == view.nmMax)
        throw Error("The lower and upper wavelengths are equal (" +
                    FieldDescription(Field::LeftNm) + " and " + FieldDescription(Field::RightNm) +
                    " both hold " + FloatToStr(view.nmMin, sep) +
                    "), so there is no wavelength range to compute the spectrum over");
    requireSigmaForStates(sigma, session.Table);

    Canvas* canvas = host.wavelengthPlot;
    SetWavelengthAxes(plot, view, canvas ? canvas->width() : kWavelengthPlotWidth,
                      canvas ? canvas->height() : kWavelengthPlotHeight);
    plot.Sigma = sigma;

    // Equal vertical edges only prevent the picture; the spectrum is still computed so that it
    // can be saved.
    const bool drawable = canvas != nullptr && view.yMin != view.yMax;
    const ExcitationTable shown = shownStates(session, host);
    BandSource bands;
    WavelengthSpectrum spectrum = ComputeWavelengthSpectrum(shown, sigma, plot.Shape, view.grid(),
                                                            drawable ? &bands : nullptr);
    if (drawable)
        PaintWavelengthStates(*canvas, plot, shown, view, bands,
                              [&fields, sep] { return NumberIn(fields, Field::BarScale, sep); });
    session.Nm = std::move(spectrum);
    session.NmStates = shown;
    session.NmSigma = sigma;
    session.NmShape = plot.Shape;
    if (drawable) {
        PaintWavelengthTotal(*canvas, plot, session.Nm);
        if (session.Experiment)
            PaintWavelengthOverlay(
                *canvas, plot, view, *session.Experiment,
                OverlayScale(*session.Experiment, PhotonEnergyOfWavelength(view.nmMin),
                             PhotonEnergyOfWavelength(view.nmMax),
                             LargestSample(session.Nm.SpectrumNm).value_or(0)));
    } else if (canvas != nullptr)
        host.prompter.message("The bottom and top of the vertical range are equal (" +
                              FieldDescription(Field::SpectrumBottom) + " and " +
                              FieldDescription(Field::SpectrumTop) + " both hold " +
                              FloatToStr(view.yMin, sep) +
                              "), so the wavelength spectrum is computed but not drawn");
}

void RequirePositiveSigma(const Fields& fields, char decimalSeparator) {
    if (!(NumberIn(fields, Field::Sigma, decimalSeparator) > 0)) throw Error(kSigmaNotPositive);
}

void FollowFieldsWithoutDrawing(Session& session, Host& host, bool wavelengthWindow) {
    Fields& fields = host.fields;
    const char sep = session.DecimalSeparator;
    writeEnergyEdges(fields, sep);
    // The texts a drawing would read are still read, so that one that is no number is reported
    // when it is left, not at the next load.
    pointCountIn(fields);
    for (const Field field : {Field::Sigma, Field::SpectrumBottom, Field::SpectrumTop})
        NumberIn(fields, field, sep);
    if (wavelengthWindow) mirrorIntoWavelengthWindow(fields);
}

void Draw(Session& session, Host& host) {
    drawEnergy(session, host, VerticalRange::FitToSpectrum);
}

void ReDraw(Session& session, Host& host) {
    drawEnergy(session, host, VerticalRange::FromFields);
}

}  // namespace quelvant
