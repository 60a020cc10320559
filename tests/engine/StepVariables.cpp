/*
 * Maps step variables to NormState members by name and runs step cases against that table. Each
 * case writes its given values into a fresh NormState by name and runs its step. Every variable in
 * the table is then compared with its expected value, or its given value if it has none, or else
 * 0. Checking the whole table, not just the named variables, is what catches a step writing where
 * it should not.
 */
#include "StepVariables.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace vesk::test {

// A captureless lambda, so it converts to the VariableRef function pointer; it returns a reference
// into whichever state it is called with.
#define VESK_VAR(label, member) \
    NamedVariable { label, [](NormState &s) -> double & { return s.member; } }

const std::vector<NamedVariable> &stepVariables()
{
    // Built once on first use. find returns the first entry whose name matches, so a repeated name
    // would shadow the later entry.
    static const std::vector<NamedVariable> variables = {
        VESK_VAR("Si", CationWork.Si), VESK_VAR("Ti", CationWork.Ti),
        VESK_VAR("Zr", CationWork.Zr), VESK_VAR("Al", CationWork.Al),
        VESK_VAR("Cr", CationWork.Cr), VESK_VAR("Fe3", CationWork.Fe3),
        VESK_VAR("Fe2", CationWork.Fe2), VESK_VAR("Mn", CationWork.Mn),
        VESK_VAR("Ni", CationWork.Ni), VESK_VAR("Mg", CationWork.Mg),
        VESK_VAR("Ca", CationWork.Ca), VESK_VAR("Sr", CationWork.Sr),
        VESK_VAR("Ba", CationWork.Ba), VESK_VAR("Na", CationWork.Na),
        VESK_VAR("K", CationWork.K), VESK_VAR("P", CationWork.P),
        VESK_VAR("S6", CationWork.S6), VESK_VAR("S", CationWork.S),
        VESK_VAR("Cl", CationWork.Cl), VESK_VAR("F", CationWork.F),
        VESK_VAR("C", CationWork.C),
        VESK_VAR("CaCorrection", CaCorrection), VESK_VAR("FeMgPool", FeMgPool),
        VESK_VAR("XMg", XMg), VESK_VAR("XFe", XFe),
        VESK_VAR("QZ", QZ), VESK_VAR("CO", CO), VESK_VAR("Z", Z), VESK_VAR("OR", OR),
        VESK_VAR("PLAB", PLAB), VESK_VAR("PLAN", PLAN), VESK_VAR("LC", LC), VESK_VAR("NE", NE),
        VESK_VAR("KP", KP), VESK_VAR("HL", HL), VESK_VAR("TH", TH), VESK_VAR("AC", AC),
        VESK_VAR("NS", NS), VESK_VAR("KS", KS), VESK_VAR("WO", WO), VESK_VAR("DI", DI),
        VESK_VAR("HY", HY), VESK_VAR("OL", OL), VESK_VAR("CS", CS), VESK_VAR("MT", MT),
        VESK_VAR("CM", CM), VESK_VAR("IL", IL), VESK_VAR("HM", HM), VESK_VAR("SP", SP),
        VESK_VAR("PF", PF), VESK_VAR("RU", RU), VESK_VAR("AP", AP), VESK_VAR("FL", FL),
        VESK_VAR("PY", PY), VESK_VAR("CC", CC), VESK_VAR("BI", BI), VESK_VAR("HO", HO),
        VESK_VAR("HOACT", HOACT), VESK_VAR("HOED", HOED), VESK_VAR("HORI", HORI),
        VESK_VAR("SPNL", SPNL),
    };
    return variables;
}

#undef VESK_VAR

namespace {

VariableRef find(std::string_view name)
{
    for (const auto &v : stepVariables()) {
        if (v.name == name)
            return v.ref;
    }
    // An unknown name throws rather than being skipped, so a misspelt variable fails the case
    // instead of going unchecked.
    throw std::invalid_argument("unknown step variable " + std::string(name));
}

void checkStepCase(const StepCase &c)
{
    SCOPED_TRACE(c.name);
    NormState s;
    std::map<std::string_view, double> want;
    for (const auto &[name, value] : c.given) {
        find(name)(s) = value;
        // Given values double as expectations, so a variable named only in given must come out
        // unchanged; the loop below lets expected override them.
        want[name] = value;
    }
    for (const auto &[name, value] : c.expected)
        want[name] = value;

    c.step(s);

    for (const auto &v : stepVariables()) {
        const auto it = want.find(v.name);
        // A variable named nowhere in the case must be 0 after the step.
        const double expected = it == want.end() ? 0.0 : it->second;
        // The absolute 1e-12 tolerance absorbs rounding in the decimal constants, and the streamed
        // name tells which variable failed.
        EXPECT_NEAR(v.ref(s), expected, 1e-12) << v.name;
    }
}

} // namespace

void checkStepCases(const std::vector<StepCase> &cases)
{
    for (const StepCase &c : cases)
        checkStepCase(c);
}

} // namespace vesk::test
