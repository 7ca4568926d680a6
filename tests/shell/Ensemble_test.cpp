/*
 * Tests the conformer-ensemble path from energies to one spectrum. Boltzmann weights are checked
 * in each energy unit, and energies are read from output text. Several outputs are loaded, weighed
 * and shown as one session spectrum, and conformer energies are read from a CSV file. EnsembleTest
 * loads outputs with LoadConformers, may set energies with ReadEnergyFile and an EnergySource, and
 * puts the result into the Session with ShowEnsemble. Each expected spectrum is rebuilt from the
 * outputs drawn one by one. Every failure is caught as Error: its message must name what went
 * wrong, and the session must stay as it was.
 */
#include "shell/Ensemble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/LineReader.h"
#include "shell/Drawing.h"
#include "shell/EnsembleCommands.h"
#include "shell/FieldCatalogue.h"
#include "shell/FileCommands.h"
#include "spectrum/BoltzmannWeights.h"
#include "support/TempFolder.h"

namespace quelvant {
namespace {

// The corpus folder comes from a compile-time definition; EnsembleTest skips when the first output
// below is absent.
const std::string kCorpus = QUELVANT_CORPUS;
const std::string kG09 = kCorpus + "/cclib__basicGaussian09__dvb_td.out";
const std::string kG16 = kCorpus + "/cclib__basicGaussian16__dvb_td.out";
const std::string kOrca = kCorpus + "/cclib__basicORCA5.0__dvb_td.out";

// Returns the message of the Error that action throws. If nothing is thrown, the test fails and an
// empty string is returned. Exceptions of other types are not caught here and leave the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    ADD_FAILURE() << "no Error";
    return {};
}

// Two conformers 1 kcal/mol apart at 298.15 K, given in each unit: 84.4 % and 15.6 %, worked out
// by hand from exp(-4184 / (8.314462618 * 298.15)) = 0.1849247, 0.1849247 / 1.1849247 = 0.1560645.
struct UnitCase {
    // lower and higher are the two conformers' energies in unit, 1 kcal/mol apart: 4.184 kJ/mol
    // apart, or 1/627.5094740631 hartree apart.
    EnergyUnit unit;
    double lower;
    double higher;
};

TEST(BoltzmannWeights, OneKcalPerMolApartAtRoomTemperatureInEveryUnit) {
    for (const UnitCase c : {UnitCase{EnergyUnit::KcalPerMol, -5.0, -4.0},
                             UnitCase{EnergyUnit::KjPerMol, 10.0, 14.184},
                             UnitCase{EnergyUnit::Hartree, -382.0, -382.0 + 1 / 627.5094740631}}) {
        // The higher energy is passed first, so w[0] is the minority weight 0.156 and w[1] is
        // 0.844. Both go through HartreeOf, so what is tested is the unit conversion as well as
        // the weighting.
        const std::vector<double> w =
            BoltzmannWeights({HartreeOf(c.higher, c.unit), HartreeOf(c.lower, c.unit)}, 298.15);
        EXPECT_NEAR(w[0], 0.1560645, 1e-7) << EnergyUnitKeyword(c.unit);
        EXPECT_NEAR(w[1], 0.8439355, 1e-7) << EnergyUnitKeyword(c.unit);
    }
    // 1/627.5094740631 hartree must convert back to 1 kcal/mol, so KcalPerMolOf undoes HartreeOf
    // for kcal/mol.
    EXPECT_NEAR(KcalPerMolOf(1 / 627.5094740631), 1.0, 1e-9);
    // Equal energies share equally; a hotter ensemble evens out.
    EXPECT_EQ(BoltzmannWeights({-1, -1}, 10), (std::vector<double>{0.5, 0.5}));
    // A state 0.0016 hartree higher gets more weight at 1000 K than at 298.15 K.
    EXPECT_GT(BoltzmannWeights({0, 0.0016}, 1000)[1], BoltzmannWeights({0, 0.0016}, 298.15)[1]);
    // A zero or a negative temperature is refused with an Error.
    EXPECT_THROW(BoltzmannWeights({0}, 0), Error);
    EXPECT_THROW(BoltzmannWeights({0}, -5), Error);
}

// The text of one output and the energies expected from it; nullopt where the scan should find
// none.
struct ScanCase {
    const char* name;
    std::string bytes;
    std::optional<double> electronic;
    std::optional<double> gibbs;
};

// In the first case the expected electronic energy is -382.2. That is the "SCF Done" line just
// before the last state listing, not the final -382.3, while the free-energy line gives gibbs.
// With no listing, the last "SCF Done" value wins. With "FINAL SINGLE POINT ENERGY" lines, the
// last one is taken.
TEST(ConformerEnergies, ReadsTheEnergiesEachProgramPrints) {
    const std::vector<ScanCase> cases{
        {"Gaussian: the SCF before the last listing",
         " SCF Done:  E(RB3LYP) =  -382.1     A.U. after   13 cycles\n"
         " Excited State   1:      Singlet-BU     4.0 eV  300.00 nm  f=0.1\n"
         " SCF Done:  E(RB3LYP) =  -382.2     A.U. after   13 cycles\n"
         " Excited State   1:      Singlet-BU     4.0 eV  300.00 nm  f=0.1\n"
         " SCF Done:  E(RB3LYP) =  -382.3     A.U. after   13 cycles\n"
         " Sum of electronic and thermal Free Energies=        -382.05\n",
         -382.2, -382.05},
        {"Gaussian without a listing: the last SCF",
         " SCF Done:  E(RB3LYP) =  -1.5  A.U.\n SCF Done:  E(RB3LYP) =  -1.25  A.U.\n", -1.25,
         std::nullopt},
        {"ORCA",
         "FINAL SINGLE POINT ENERGY      -381.8\nFINAL SINGLE POINT ENERGY   -381.9\n"
         "Final Gibbs free energy         ...   -381.7 Eh\n",
         -381.9, -381.7},
        {"no energies", "nothing here\n", std::nullopt, std::nullopt},
    };
    for (const ScanCase& c : cases) {
        LineReader reader("x.log", c.bytes);
        const ConformerEnergies e = ScanConformerEnergies(reader);
        EXPECT_EQ(e.Electronic, c.electronic) << c.name;
        EXPECT_EQ(e.Gibbs, c.gibbs) << c.name;
    }
    LineReader broken("x.log", "a\n SCF Done:  E(RB3LYP) =  lots A.U.\n");
    const std::string message = MessageOf([&] { ScanConformerEnergies(broken); });
    EXPECT_NE(message.find("x.log, line 2"), std::string::npos) << message;
}

class EnsembleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kG09)) GTEST_SKIP() << "no corpus at " << kCorpus;
        // Period-separated starting texts; 400 points make every spectrum 400 long, as the size
        // assertion below expects.
        fields = PlainFields(StartingTexts('.'));
        fields.setText(Field::PointCount, "400");
    }
    // The spectrum one output gives on its own once drawn again (the first picture after a load
    // keeps the listing's rounded values; every later one, like the ensemble's, takes the block's).
    std::vector<double> SingleSpectrum(const std::string& path) {
        // A fresh Session and its own copy of the fields, so the fixture's session and fields are
        // not touched.
        Session single;
        PlainFields own = fields;
        PlainPrompter quiet;
        Host h{own, quiet};
        LoadProgramOutput(single, h, path);
        // Drawn again after the load, so its values come from the block, as the ensemble's do.
        Draw(single, h);
        return single.Plot.SpectrumEv;
    }

    PlainFields fields;
    PlainPrompter prompter;
    Host host{fields, prompter};
    Session session;
};

TEST_F(EnsembleTest, TheSpectrumIsTheWeightedSumOfTheConformersSpectra) {
    test::TempFolder folder;
    // The first row names its conformer by bare file name, the others by full path. The energies
    // 0, -0.4 and 0.7 are read as kcal/mol below.
    const std::string energies =
        folder.write("e.csv", "file,energy\ncclib__basicGaussian09__dvb_td.out,0\n" + kOrca +
                                  ",-0.4\n" + kG16 + ",0.7\n");
    LoadedEnsemble loaded = LoadConformers({kG09, kOrca, kG16}, fields, '.', 2);
    Ensemble& e = loaded.Loaded;
    ASSERT_EQ(e.Conformers.size(), 3u);
    EXPECT_EQ(e.Conformers[1].Program, "ORCA");
    // The electronic energy scanned from the first output at load time.
    EXPECT_EQ(e.Conformers[0].Energies.Electronic, -382.298543424);
    ReadEnergyFile(e, energies, EnergyUnit::KcalPerMol);
    // With the File source, ShowEnsemble weighs by the energies just read from the CSV.
    e.Source = EnergySource::File;
    // The expected weights are worked out independently, in the conformers' order.
    const std::vector<double> w = BoltzmannWeights(
        {HartreeOf(0, EnergyUnit::KcalPerMol), HartreeOf(-0.4, EnergyUnit::KcalPerMol),
         HartreeOf(0.7, EnergyUnit::KcalPerMol)},
        298.15);
    ShowEnsemble(session, host, e);

    const std::vector<std::vector<double>> single{SingleSpectrum(kG09), SingleSpectrum(kOrca),
                                                  SingleSpectrum(kG16)};
    ASSERT_EQ(session.Plot.SpectrumEv.size(), 400u);
    for (std::size_t k = 0; k < 400; ++k) {
        const double sum = w[0] * single[0][k] + w[1] * single[1][k] + w[2] * single[2][k];
        // Each point must equal the weighted sum of the three lone spectra, to a relative 1e-12.
        EXPECT_NEAR(session.Plot.SpectrumEv[k], sum, 1e-12 * (1 + std::fabs(sum))) << k;
    }
    EXPECT_EQ(session.Table.StateCount, 20);  // 5 + 10 (ORCA lists the triplets too) + 5
    // The listing and the ESI table are the shown conformer's own.
    EXPECT_EQ(session.StateListing, e.Conformers[0].Listing);
    EXPECT_EQ(EsiStates(session).StateCount, 5);

    // Leaving one out takes its states out and weighs the others again.
    e.Conformers[1].Included = false;
    ShowEnsemble(session, host, e);
    EXPECT_EQ(session.Table.StateCount, 10);
    // The excluded conformer weighs 0 and the other two are renormalised to sum to 1.
    const std::vector<ConformerWeight> rows = WeighConformers(*session.Conformers);
    EXPECT_EQ(rows[1].Weight, 0);
    EXPECT_NEAR(rows[0].Weight + rows[2].Weight, 1, 1e-15);
    // The first 42 characters of the CSV are exactly its header line, newline included.
    EXPECT_EQ(WeightsCsv(*session.Conformers, rows).substr(0, 42),
              "file,energy_hartree,delta_kcal_mol,weight\n");
}

// Each action must throw an Error whose message holds every listed part. The spectrum from the
// earlier load must survive, and no Conformers may be left in the session.
TEST_F(EnsembleTest, WhatCannotBeWeighedOrLoadedLeavesTheSessionAsItWas) {
    // The baseline every failing case is compared against.
    LoadProgramOutput(session, host, kG16);
    const std::vector<double> before = session.Plot.SpectrumEv;
    test::TempFolder folder;
    const std::string broken = folder.write("broken.log", "not an output at all\n");

    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> said;
    };
    // Loads two outputs, sets how they are weighed, optionally unticks all of them, then shows the
    // ensemble; the case's Error comes from that call.
    const auto weighedBy = [&](EnergySource source, bool tickNone) {
        Ensemble e = LoadConformers({kG09, kOrca}, fields, '.', 1).Loaded;
        e.Source = source;
        if (tickNone)
            for (Conformer& c : e.Conformers) c.Included = false;
        ShowEnsemble(session, host, e);
    };
    const std::vector<Case> cases{
        {"a Gibbs energy missing",
         [&] { weighedBy(EnergySource::Gibbs, false); },
         {kG09, "Gibbs free energy"}},
        {"no energies file",
         [&] { weighedBy(EnergySource::File, false); },
         {kG09, "energies file"}},
        {"nothing ticked", [&] { weighedBy(EnergySource::Electronic, true); }, {"tick"}},
        {"no conformers", [&] { LoadConformers({}, fields, '.', 1); }, {"no conformers"}},
        {"a conformer that fails",
         [&] {
             // One unreadable output makes the whole load fail, and the message names that file.
             LoadConformers({kG09, broken}, fields, '.', 2);
         },
         {broken}},
    };
    for (const Case& c : cases) {
        const std::string message = MessageOf(c.action);
        for (const std::string& part : c.said)
            EXPECT_NE(message.find(part), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(session.Plot.SpectrumEv, before) << c.name;
        EXPECT_FALSE(session.Conformers.has_value()) << c.name;
    }
}

// A row matches a conformer by file name alone: "a.log" matches "confs/a.log". CRLF line ends and
// a space before the number are accepted.
TEST(EnergyFile, RowsMustNameConformersAndHoldNumbers) {
    test::TempFolder folder;
    Ensemble e;
    e.Conformers.resize(2);
    e.Conformers[0].Path = "confs/a.log";
    e.Conformers[1].Path = "b.out";
    ReadEnergyFile(e, folder.write("ok.csv", "file,energy\r\na.log,-1.5\r\nb.out, 2\r\n"),
                   EnergyUnit::Hartree);
    EXPECT_EQ(e.Conformers[0].FileEnergy, -1.5);
    EXPECT_EQ(e.Conformers[1].FileEnergy, 2.0);
    for (const auto& [bytes, said] : std::vector<std::pair<std::string, std::string>>{
             {"name,value\n", "header"},
             {"file,energy\na.log,x\n", "line 2"},
             {"file,energy\na.log,1\nc.log,2\n", "line 3"},
             {"file,energy\njust text\n", "line 2"}}) {
        // The same path is rewritten for every case.
        const std::string path = folder.write("bad.csv", bytes);
        const std::string message =
            MessageOf([&] { ReadEnergyFile(e, path, EnergyUnit::Hartree); });
        EXPECT_NE(message.find(said), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace quelvant
