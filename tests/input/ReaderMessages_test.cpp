// Every reader refuses a line in one form: `file, line N ("text"): what is wrong`, with the
// line's control bytes made visible.
#include <gtest/gtest.h>

#include <string>

#include "common/Error.h"
#include "common/LineReader.h"
#include "input/OutputReaders.h"

namespace quelvant {
namespace {

// ReadOutputStates detects the program from the text itself. The input is named "bad.out" so each
// message can be checked for that file name. The thrown Error's text is returned, or a fixed
// sentence when nothing is refused; notes is filled but never inspected here.
std::string refusalOf(const std::string& bytes) {
    LineReader reader("bad.out", bytes);
    ReaderNotes notes;
    try {
        ReadOutputStates(reader, notes);
    } catch (const Error& e) {
        return e.what();
    }
    return "(read without refusal)";
}

// Each case is a program's header lines plus one faulty line. The opening must match exactly: the
// file name, the line number counted from 1 over all lines, and the line's text without its
// surrounding blanks. A 0x7F byte is shown as \x7F, and a trailing carriage return, as in the
// GAMESS case, is not shown. Only says needs to appear somewhere in the rest.
TEST(ReaderMessagesTest, EveryReaderCitesFileLineAndVisibleText) {
    const std::string orcaHeader =
        "* O   R   C   A *\nProgram Version 5.0.3\n"
        "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE MOMENTS\n---\nState  Energy\n---\n";
    const std::string qchem = "Welcome to Q-Chem\nCIS Excitation Energies\n";
    const std::string nwchem = "Northwest Computational Chemistry Package\nNWChem TDDFT Module\n";
    const std::string gamess = "GAMESS VERSION = 30 SEP 2018\n";
    const std::string firefly = "Firefly version 8.0.1\n";
    const std::string psi4 =
        "          Psi4: An Open-Source Ab Initio Electronic Structure Package\n"
        "     #   Sym: GS->ES (Trans)    au    eV    au    au (length)    au (velocity)\n ----\n";
    const struct {
        const char* what;
        std::string bytes;
        std::string opening;  // the message begins so
        const char* says;     // and says this
    } cases[] = {
        {"Gaussian wavelength too short for a wavenumber",
         " Excited State   1:  Singlet-A  4.0 eV  1e-320 nm  f=0.1\n",
         "bad.out, line 1 (\"Excited State   1:  Singlet-A  4.0 eV  1e-320 nm  f=0.1\"): ",
         "1e-320 nm is shorter than"},
        {"Gaussian control byte in f", " Excited State   1:  S  4.0 eV  300 nm  f=0\x7F\n",
         "bad.out, line 1 (\"Excited State   1:  S  4.0 eV  300 nm  f=0\\x7F\"): ", "oscillator"},
        {"ORCA wavenumber not a number", orcaHeader + "   1   4x230.3    216.3   0.1\n",
         "bad.out, line 7 (\"1   4x230.3    216.3   0.1\"): ", "wavenumber"},
        {"ORCA wavenumber beyond the range", orcaHeader + "   1   1e-320    216.3   0.1\n",
         "bad.out, line 7 (\"1   1e-320    216.3   0.1\"): ", "lies outside"},
        {"Q-Chem strength with a control byte",
         qchem +
             " Excited state   1: excitation energy (eV) =    3.6052\n    Strength   :  0.1\x7F\n",
         "bad.out, line 4 (\"Strength   :  0.1\\x7F\"): ", "oscillator strength"},
        {"Q-Chem energy of 0", qchem + " Excited state   1: excitation energy (eV) =    0.0\n",
         "bad.out, line 3 (\"Excited state   1: excitation energy (eV) =    0.0\"): ",
         "not above 0"},
        {"Q-Chem amplitude line of another shape",
         qchem +
             " Excited state   1: excitation energy (eV) =  3.0\n  D(x) --> V(1) amplitude = 1\n",
         "bad.out, line 4 (\"D(x) --> V(1) amplitude = 1\"): ", "two orbitals"},
        {"NWChem energy not a number", nwchem + "  Root   1 singlet a   0.2 a.u.   5,4422 eV\n",
         "bad.out, line 3 (\"Root   1 singlet a   0.2 a.u.   5,4422 eV\"): ", "excitation energy"},
        {"NWChem orbital not a number",
         nwchem +
             "  Root   1 singlet a   0.2 a.u.   5.4 eV\n  Occ.  3x  a  ---  Virt.  36  a  0.6 X\n",
         "bad.out, line 4 (\"Occ.  3x  a  ---  Virt.  36  a  0.6 X\"): ", "orbital number"},
        {"GAMESS strength not a number",
         gamess + " STATE #   1  ENERGY =    4.48 EV\r\n OSCILLATOR STRENGTH =    0..6\r\n",
         "bad.out, line 3 (\"OSCILLATOR STRENGTH =    0..6\"): ", "oscillator strength"},
        {"Firefly wavenumber beyond the range",
         firefly + " STATE  HARTREE  EV  KCAL/MOL  CM-1  NANOMETERS  OSC. STR.\n"
                   "  1BU  0.2  5.6  129.4  1e400  220.81  0.07\n",
         "bad.out, line 3 (\"1BU  0.2  5.6  129.4  1e400  220.81  0.07\"): ", "wavenumber"},
        {"Psi4 strength with a control byte",
         psi4 + "     1   A1->B2 (1 B2)   0.65353   17.78355   -75.02710   0.03\x7F   0.0156\n",
         "bad.out, line 4 (\"1   A1->B2 (1 B2)   0.65353   17.78355   -75.02710   0.03\\x7F   "
         "0.0156\"): ",
         "oscillator strength"},
    };
    // SCOPED_TRACE names the case in any failure. The first check compares only the prefix,
    // leaving the wording after the colon free.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = refusalOf(c.bytes);
        EXPECT_EQ(message.substr(0, c.opening.size()), c.opening) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

// Each text identifies its program but lacks the states or the section they come in. The refusal
// must start with "The ", name the file and say which part is missing; for example, a Q-Chem
// output without any "Excitation Energies" heading must name that heading.
TEST(ReaderMessagesTest, AnOutputWithoutStatesNamesTheFileAndWhatIsMissing) {
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"Welcome to Q-Chem\n There are 5 alpha and 5 beta electrons\n", "Excitation Energies"},
        {"Welcome to Q-Chem\nTDDFT Excitation Energies\n ---\n", "lists no states"},
        {"Northwest Computational Chemistry Package\n", "NWChem TDDFT Module"},
        {"Northwest Computational Chemistry Package\nNWChem TDDFT Module\n", "prints no roots"},
        {"GAMESS VERSION = 30 SEP 2018\n", "no \"STATE #\""},
        {"Firefly version 8.0.1\n EXCITED STATE   1  ENERGY=  -74.5  S = 0.0  SPACE SYM = A\n",
         "no table of their excitation energies"},
        {"Psi4: An Open-Source Ab Initio Electronic Structure Package\n", "no TDSCF table"},
    };
    for (const auto& c : cases) {
        const std::string message = refusalOf(c.bytes);
        // rfind with start position 0 can only match at the very beginning, so a result of 0 means
        // the message starts with "The ".
        EXPECT_EQ(message.rfind("The ", 0), 0u) << message;
        EXPECT_NE(message.find("bad.out"), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace quelvant
