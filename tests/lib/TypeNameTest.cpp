/*
 * Checks how type names are made from typeid: the qualified form joins namespaces with dots, while
 * the short form strips the outer namespaces but leaves template arguments fully qualified.
 */
#include <gtest/gtest.h>

#include "lib/TypeName.h"

namespace LibTest {

struct Item {};
template <class T>
struct Box {};
namespace Inner {
struct Deep {};
}  // namespace Inner

TEST(TypeName, IsNamespaceQualifiedWithDots) {
  EXPECT_EQ(Lib::QualifiedTypeName(typeid(Item)), "LibTest.Item");
  EXPECT_EQ(Lib::QualifiedTypeName(typeid(Inner::Deep)), "LibTest.Inner.Deep");
  EXPECT_EQ(Lib::QualifiedTypeName(typeid(Box<Inner::Deep>)), "LibTest.Box<LibTest.Inner.Deep>");
}

TEST(TypeName, ShortDropsOnlyTheOuterNamespaces) {
  EXPECT_EQ(Lib::ShortTypeName(typeid(Item)), "Item");
  EXPECT_EQ(Lib::ShortTypeName(typeid(Inner::Deep)), "Deep");
  EXPECT_EQ(Lib::ShortTypeName(typeid(Box<Inner::Deep>)), "Box<LibTest.Inner.Deep>");
  // A type without a namespace passes through unchanged.
  EXPECT_EQ(Lib::ShortTypeName(typeid(int)), "int");
}

}  // namespace LibTest
