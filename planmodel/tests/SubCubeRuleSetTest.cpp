// The plan rule set read from the rule tables of a database of the system's schema.
#include "finplan/SubCubeRuleSet.h"

#include "LorvantiDb.h"

#include "SchemaFixture.h"

#include "afxdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RuleSet : public SchemaFixture {
protected:
    struct Calc {
        const char* family;
        int field;
        const char* calculation;
        const char* version;
        int aggRule;
    };

    // Replaces both tables' rows; the calculation rules go in in the order given.
    static void Store(const std::vector<Calc>& rules)
    {
        std::string sql = "DELETE FROM tsyapp.calcrules; DELETE FROM tsyapp.aggregations_lkup;"
                          "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
                          " VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM'), (2, 'Mixed', 'AVG', 'WAVG', 'CALC');";
        for (const Calc& rule : rules)
            sql += "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id)"
                   " VALUES ('" + std::string(rule.family) + "', 'T', '" + std::to_string(rule.field) + "', '" +
                   rule.calculation + "', '" + rule.version + "', " + std::to_string(rule.aggRule) + ");";
        s_database->Execute(sql);
    }

    static std::vector<WORD> Dependents(CSubCubeRuleSet& rules, WORD field)
    {
        std::vector<WORD> out;
        for (WORD dependent = rules.GetFirstDependent(field); dependent; dependent = rules.GetNextDependent(field))
            out.push_back(dependent);
        return out;
    }
};

std::string Text(const CString& s) { return static_cast<LPCTSTR>(s); }

TEST_F(RuleSet, AnswersFamilyVersionCalculationAndAggregationOfAField)
{
    Store({{"Sales", 500, "[500] + [501]", "Hist", 2}, {"Space", 510, "[510]", "WP", 9}, {"Other", 520, "", "BU", 1}});
    CSubCubeRuleSet rules;
    EXPECT_EQ(rules.GetFamily(500), 0);
    EXPECT_EQ(rules.GetFamily(510), 6);
    EXPECT_EQ(rules.GetFamily(520), -1);
    EXPECT_EQ(rules.GetFamily(999), -1);
    EXPECT_EQ(CSubCubeRuleSet::FamilyFromName("Space"), -1);
    EXPECT_EQ(CSubCubeRuleSet::FamilyFromName("Price"), 5);
    EXPECT_EQ(CSubCubeRuleSet::FamilyFromName("sales"), -1);

    EXPECT_EQ(Text(rules.GetFieldVersion(500)), "Hist");
    EXPECT_EQ(Text(rules.GetFieldVersion(999)), "");
    CString calculation;
    rules.GetCalculation(calculation, 500);
    EXPECT_EQ(Text(calculation), "[500] + [501]");

    // Dimensions: 0 merchandise, 1 location, 2 time.
    EXPECT_EQ(Text(rules.GetAggregationType(500, 0)), "WAVG");
    EXPECT_EQ(Text(rules.GetAggregationType(500, 1)), "AVG");
    EXPECT_EQ(Text(rules.GetAggregationType(500, 2)), "CALC");
    EXPECT_EQ(Text(rules.GetAggregationType(500, 3)), "");
    EXPECT_EQ(Text(rules.GetAggregationType(510, 0)), "") << "its aggregation rule does not exist";
    EXPECT_EQ(Text(rules.GetAggregationType(999, 0)), "");
}

TEST_F(RuleSet, MixAndVarianceRulesAreFoundByTheirBaseFieldAndDimension)
{
    Store({{"Sales", 600, "MIX({500},0)", "Hist", 1},
           {"Sales", 601, "mix({500}, 1)", "WP", 1},
           {"Margin", 602, "mix({5}{01},2)", "BU", 1},
           {"Margin", 603, "mix", "Hist", 1},
           {"Sales", 604, "VAR({500} - {501})", "WP", 1},
           {"Sales", 500, "[500]", "Hist", 1}});
    CSubCubeRuleSet rules;
    EXPECT_TRUE(rules.IsMixRule(600)) << "the calculation is read in lower case";
    EXPECT_EQ(Text(rules.GetCalculation(600)), "mix({500},0)");
    EXPECT_FALSE(rules.IsMixRule(500));
    EXPECT_FALSE(rules.IsMixRule(999));

    EXPECT_EQ(rules.FindMixField(500, 0), 600);
    EXPECT_EQ(rules.FindMixField(500, 1), 0) << "a key with a blank after the comma is not found";
    EXPECT_EQ(rules.FindMixField(501, 2), 0);
    EXPECT_EQ(rules.GetRuleDimension(600), 0);
    EXPECT_EQ(rules.GetRuleDimension(601), 0);
    EXPECT_EQ(rules.GetRuleDimension(602), 2);
    EXPECT_EQ(rules.GetReferencedField(600), 500);
    EXPECT_EQ(rules.GetReferencedField(602), 501) << "brace groups are joined";
    EXPECT_EQ(rules.GetReferencedField(603), 0);
    EXPECT_TRUE(rules.IsMixRule(603)) << "a mix% rule without a key";

    EXPECT_TRUE(rules.IsVarianceRule(604));
    EXPECT_EQ(rules.GetVarianceBaseField(604), 500);
    EXPECT_EQ(rules.GetVarianceBaseField(600), 0);
}

TEST_F(RuleSet, FamilyRolesAreTheFirstMatchingRules)
{
    Store({{"Sales", 500, "[500]", "Hist", 1},
           {"Sales", 700, "mix({500},0)", "Hist", 1},
           {"Sales", 701, "mix({500},1)", "Hist", 1},
           {"Sales", 702, "mix({500},1)", "WP", 1},
           {"Sales", 703, "mix({500},2)", "BU", 1},
           {"Space", 800, "[800]", "Hist", 1}});
    CSubCubeRuleSet rules;
    EXPECT_EQ(rules.FindHistoryBaseField(0), 500);
    EXPECT_EQ(rules.FindHistoryField(0, 0), 700);
    EXPECT_EQ(rules.FindHistoryField(0, 1), 701);
    EXPECT_EQ(rules.FindWorkingPlanField(0, 1), 702);
    EXPECT_EQ(rules.FindBottomUpField(0, 2), 703);
    EXPECT_EQ(rules.FindBottomUpField(0, 1), 0);
    EXPECT_EQ(rules.FindHistoryField(1, 0), 0);
    // "Space" is no family by name: family 6 finds nothing, family -1 finds it.
    EXPECT_EQ(rules.FindHistoryBaseField(6), 0);
    EXPECT_EQ(rules.FindHistoryBaseField(-1), 800);
}

TEST_F(RuleSet, DependentsAreTheRulesMentioningTheFieldInMapOrder)
{
    // Buckets of 17 by field / 16: 300 (bucket 1) comes before 200 (bucket 12).
    Store({{"Sales", 100, "[100]", "Hist", 1},
           {"Sales", 200, "[100] * 2", "Hist", 1},
           {"Sales", 300, "[100] + [200]", "Hist", 1},
           {"Sales", 152, "", "Hist", 1},
           {"Sales", 15202, "", "Hist", 1},
           {"Sales", 400, "{15202}", "Hist", 1}});
    CSubCubeRuleSet rules;
    EXPECT_EQ(Dependents(rules, 100), (std::vector<WORD>{300, 200}));
    EXPECT_EQ(Dependents(rules, 200), (std::vector<WORD>{300}));
    EXPECT_EQ(Dependents(rules, 152), (std::vector<WORD>{400})) << "a plain text test";
    EXPECT_EQ(Dependents(rules, 300), std::vector<WORD>{});
    EXPECT_EQ(rules.GetFirstDependent(999), 0);

    // After the last the walk keeps ending until it restarts.
    EXPECT_EQ(rules.GetFirstDependent(100), 300);
    EXPECT_EQ(rules.GetNextDependent(100), 200);
    EXPECT_EQ(rules.GetNextDependent(100), 0);
    EXPECT_EQ(rules.GetNextDependent(100), 0);
    EXPECT_EQ(rules.GetFirstDependent(100), 300);
}

TEST_F(RuleSet, FieldPairsAreLookedUpOneWay)
{
    Store({});
    CSubCubeRuleSet rules;
    EXPECT_EQ(rules.GetPairedField(15202), 25227);
    EXPECT_EQ(rules.GetPairedField(25232), 25235);
    EXPECT_EQ(rules.GetPairedField(25252), 25262);
    EXPECT_EQ(rules.GetPairedField(15203), 15203);
    EXPECT_FALSE(rules.IsUnpairedField(15203));
    EXPECT_EQ(rules.GetPairedField(25227), 0);
    EXPECT_TRUE(rules.IsUnpairedField(25227));
}

TEST_F(RuleSet, ALaterRowOfTheSameFieldReplacesTheEarlierEverywhere)
{
    Store({{"Sales", 600, "mix({500},0)", "Hist", 1}, {"Margin", 600, "[500] - [501]", "WP", 2}});
    CSubCubeRuleSet rules;
    EXPECT_EQ(rules.GetFamily(600), 1);
    EXPECT_FALSE(rules.IsMixRule(600));
    EXPECT_EQ(rules.FindMixField(500, 0), 0);
    EXPECT_EQ(rules.GetRuleDimension(600), 0);
    EXPECT_EQ(rules.FindHistoryField(0, 0), 0);
}

TEST_F(RuleSet, AMissingRuleTableFailsTheRuleSet)
{
    Store({{"Sales", 500, "[500]", "Hist", 1}});
    s_database->Execute("ALTER TABLE tsyapp.calcrules RENAME TO calcrules_away");
    bool raised = false;
    try {
        CSubCubeRuleSet rules;
    } catch (CDBException* e) {
        raised = true;
        e->Delete();
    }
    s_database->Execute("ALTER TABLE tsyapp.calcrules_away RENAME TO calcrules");
    EXPECT_TRUE(raised);
}

}  // namespace
