// Numeric variables bound to their cells: a binding reads and writes the
// variable it was made for, and fails once the store has been cleared, even
// when a variable of the same name has been made again.
#include <gtest/gtest.h>

#include "values/var_store.h"

namespace tamrel {
namespace {

TEST(VarStoreBinding, ReadsAndWritesTheVariableAndSeesLockedWrites) {
    VarStore vars;
    NumBinding b;
    EXPECT_FALSE(vars.bindNum("a", b));  // no such variable
    vars.setNum("A", 5);
    ASSERT_TRUE(vars.bindNum("a", b));
    int32_t value = 0;
    ASSERT_TRUE(VarStore::readBound(b, value));
    EXPECT_EQ(value, 5);
    vars.setNum("b", 1);  // more variables do not move the cell
    vars.setNum("a", -7);
    ASSERT_TRUE(VarStore::readBound(b, value));
    EXPECT_EQ(value, -7);
    ASSERT_TRUE(VarStore::writeBound(b, INT32_MIN));
    EXPECT_EQ(vars.num("a"), INT32_MIN);
    ASSERT_EQ(vars.numbers().size(), 2u);
    EXPECT_EQ(vars.numbers()[0].name, "a");  // creation order kept
}

TEST(VarStoreBinding, FailsAfterAClearAndLeavesTheNewVariableAlone) {
    VarStore vars;
    vars.setNum("a", 1);
    NumBinding b;
    ASSERT_TRUE(vars.bindNum("a", b));
    vars.clear();
    int32_t value = 0;
    EXPECT_FALSE(VarStore::readBound(b, value));
    EXPECT_FALSE(VarStore::writeBound(b, 9));
    EXPECT_FALSE(vars.num("a"));
    vars.setNum("a", 2);  // the same name takes its old cell again
    EXPECT_FALSE(VarStore::readBound(b, value));
    EXPECT_FALSE(VarStore::writeBound(b, 9));
    EXPECT_EQ(vars.num("a"), 2);
    NumBinding fresh;
    ASSERT_TRUE(vars.bindNum("a", fresh));
    ASSERT_TRUE(VarStore::readBound(fresh, value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(vars.numbers().size(), 1u);
}

}  // namespace
}  // namespace tamrel
