/*
 * Loads several program outputs as conformers of one ensemble and hands the weighted result to the
 * session. LoadConformers copies the window's field texts once into a PlainFields and loads each
 * path through LoadProgramOutput in a private Session and Host. The jobs share only those
 * read-only settings, and each writes into its own slot of the result vectors. Failures are
 * collected per index, and the first one in path order is thrown after all runs end. ShowEnsemble
 * then weighs the conformers, moves the weighted states and the shown conformer's listing and ESI
 * records into the session, and draws.
 */
#include "shell/EnsembleCommands.h"

#include <exception>
#include <filesystem>

#include "common/Error.h"
#include "common/LineReader.h"
#include "input/OutputReaders.h"
#include "shell/Drawing.h"
#include "shell/FileCommands.h"
#include "shell/OrderedRuns.h"

namespace quelvant {

namespace {

// The texts of every field the window holds, so that each conformer loads under the same
// settings without touching the window's fields.
PlainFields snapshot(const Fields& fields) {
    std::map<Field, std::string> texts;
    for (const FieldFacts& facts : FieldCatalogue()) {
        try {
            texts[facts.id] = fields.text(facts.id);
        } catch (const Error&) {
            // A field this front end does not hold stays unheld in the copy too.
        }
    }
    PlainFields copy(std::move(texts));
    // The copy has Correlate unticked, and the catalogue gives that box the meaning of also
    // redrawing the wavelength window, so a conformer's load runs without it; the window's own box
    // is left as it is.
    copy.setChecked(Field::Correlate, false);
    return copy;
}

Conformer loadConformer(const std::string& path, const PlainFields& settings, char sep,
                        std::vector<std::string>& messages) {
    // Each load gets its own copy of the settings because the load writes into its fields (the
    // HOMO position is read back below), so parallel loads never share one PlainFields.
    PlainFields fields = settings;
    PlainPrompter prompter;
    Host host{fields, prompter, nullptr, nullptr};
    Session session;
    session.DecimalSeparator = sep;
    // The reader and the energy scan open the absolute path, while Path keeps the text as the
    // caller gave it.
    const std::string absolute = std::filesystem::absolute(path).string();
    LoadProgramOutput(session, host, absolute);
    // The prompter's messages are handed out rather than shown, so each conformer's messages stay
    // at its own index.
    messages = std::move(prompter.messages);

    Conformer c;
    c.Path = path;
    c.Program = std::string(OutputProgramOf(absolute));
    c.Table = std::move(session.Table);
    c.Listing = std::move(session.StateListing);
    c.Esi = std::move(session.Esi);
    c.Homo = fields.text(Field::HomoPosition);
    LineReader reader(absolute);
    // The output is read a second time, from the same absolute path, to scan its energies.
    c.Energies = ScanConformerEnergies(reader);
    return c;
}

}  // namespace

LoadedEnsemble LoadConformers(const std::vector<std::string>& paths, const Fields& fields,
                              char decimalSeparator, unsigned jobs) {
    // Empty input is refused before any work, with the same text ShowEnsemble uses.
    if (paths.empty()) throw Error("The ensemble has no conformers: choose at least one output");
    const PlainFields settings = snapshot(fields);
    LoadedEnsemble result;
    // Both vectors are sized up front so each job writes only index i without locking, and the
    // results follow the order of paths whatever the job count.
    result.Loaded.Conformers.resize(paths.size());
    result.Messages.resize(paths.size());
    std::vector<std::string> failures(paths.size());
    RunInOrder(
        paths.size(), JobCount(jobs),
        [&](std::size_t i) {
            RunResult run;
            try {
                result.Loaded.Conformers[i] =
                    loadConformer(paths[i], settings, decimalSeparator, result.Messages[i]);
            } catch (const std::exception& e) {
                failures[i] = e.what();
                run.failed = true;
            }
            return run;
        },
        [](std::size_t, RunResult&&) {});
    // The first failure is thrown only after all runs end, scanning in path order, so the Error
    // does not depend on which job finished first.
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!failures[i].empty()) {
            const std::string absolute = std::filesystem::absolute(paths[i]).string();
            // A message that names the file already says which conformer failed.
            throw Error(failures[i].find(absolute) != std::string::npos ||
                                failures[i].find(paths[i]) != std::string::npos
                            ? failures[i]
                            : paths[i] + ": " + failures[i]);
        }
    return result;
}

const ExcitationTable& EsiStates(const Session& session) {
    // Shown is checked against the count, so an index past the end falls back to the session's own
    // table.
    if (session.Conformers && session.Conformers->Shown < session.Conformers->Conformers.size())
        return session.Conformers->Conformers[session.Conformers->Shown].Table;
    return session.Table;
}

void ShowEnsemble(Session& session, Host& host, Ensemble ensemble) {
    if (ensemble.Conformers.empty())
        throw Error("The ensemble has no conformers: choose at least one output");
    // An out-of-range Shown is reset to the first conformer rather than refused.
    if (ensemble.Shown >= ensemble.Conformers.size()) ensemble.Shown = 0;
    // Weighing comes before any session member is written, so an Error thrown here leaves the
    // session as it was.
    const std::vector<ConformerWeight> weights = WeighConformers(ensemble);
    ExcitationTable states = WeightedStates(ensemble, weights);
    // shown refers into ensemble, so every use of it must come before ensemble is moved into
    // session.Conformers.
    const Conformer& shown = ensemble.Conformers[ensemble.Shown];

    session.Table = std::move(states);
    session.StateListing = shown.Listing;
    session.Esi = shown.Esi;
    session.Esi.MatchesTable = true;
    session.EsiGridVisible = false;
    host.fields.setText(Field::HomoPosition, shown.Homo);
    session.Conformers = std::move(ensemble);
    // By this point the ensemble is already the session's, so a drawing failure is only reported
    // and is not thrown.
    try {
        Draw(session, host);
    } catch (const Error& e) {
        host.prompter.message(e.what());
    }
    host.fields.setText(Field::NmLimit, host.fields.text(Field::LeftNm));
    // showResults may be unset on a Host, so it is called only when present.
    if (host.showResults) host.showResults();
}

}  // namespace quelvant
