/*
 * Fills unused stretches of a virtual method table with empty placeholder methods. The entry macro
 * pastes its count onto a macro name to pick one of the numbered macros below, and builds a name
 * prefix from the first slot. Each numbered macro expands the one before it and then adds one
 * method, so the methods come out in ascending order, which is the order they take in the table.
 * HOST_RESERVED_SLOTS(5, 3) declares Reserved5_1, Reserved5_2 and Reserved5_3 at slots 5, 6 and 7,
 * and the next virtual method declared gets slot 8.
 */
#pragma once

// Slots of an interface that the plug-ins never call, declared so that the methods after them
// sit at their slot numbers. HOST_RESERVED_SLOTS(first, count) declares count methods that do
// nothing, the first of them at slot first.
#define HOST_RESERVED_SLOTS(first, count) HOST_RESERVED_SLOTS_##count(Reserved##first##_)

// clang-format off
#define HOST_RESERVED_SLOTS_1(p) virtual void p##1() {}
// The lower macro must stay in front of the new method: compilers lay out virtual methods in
// declaration order, so the suffix would otherwise no longer follow the slot. The suffix counts
// from 1 within the run and is not itself a slot number; the slot is first + suffix - 1. One macro
// per count is needed because a macro cannot expand itself recursively.
#define HOST_RESERVED_SLOTS_2(p) HOST_RESERVED_SLOTS_1(p) virtual void p##2() {}
// The count must be written as a plain number from 1 to 86. It is an operand of the paste
// operator, so a constant's name or a sum would be pasted as spelled and not evaluated.
#define HOST_RESERVED_SLOTS_3(p) HOST_RESERVED_SLOTS_2(p) virtual void p##3() {}
#define HOST_RESERVED_SLOTS_4(p) HOST_RESERVED_SLOTS_3(p) virtual void p##4() {}
#define HOST_RESERVED_SLOTS_5(p) HOST_RESERVED_SLOTS_4(p) virtual void p##5() {}
#define HOST_RESERVED_SLOTS_6(p) HOST_RESERVED_SLOTS_5(p) virtual void p##6() {}
#define HOST_RESERVED_SLOTS_7(p) HOST_RESERVED_SLOTS_6(p) virtual void p##7() {}
#define HOST_RESERVED_SLOTS_8(p) HOST_RESERVED_SLOTS_7(p) virtual void p##8() {}
#define HOST_RESERVED_SLOTS_9(p) HOST_RESERVED_SLOTS_8(p) virtual void p##9() {}
// To give a reserved slot its real method, split the run around it so that later slots keep their
// numbers. If slot 9 of HOST_RESERVED_SLOTS(4, 10) is needed, write HOST_RESERVED_SLOTS(4, 5),
// then the method, then HOST_RESERVED_SLOTS(10, 4): slots 4 to 8, 9, and 10 to 13.
#define HOST_RESERVED_SLOTS_10(p) HOST_RESERVED_SLOTS_9(p) virtual void p##10() {}
// The underscore ending the prefix keeps names apart once suffixes have two digits: Reserved1_11
// and Reserved11_1 would both be Reserved111 without it.
#define HOST_RESERVED_SLOTS_11(p) HOST_RESERVED_SLOTS_10(p) virtual void p##11() {}
#define HOST_RESERVED_SLOTS_12(p) HOST_RESERVED_SLOTS_11(p) virtual void p##12() {}
#define HOST_RESERVED_SLOTS_13(p) HOST_RESERVED_SLOTS_12(p) virtual void p##13() {}
#define HOST_RESERVED_SLOTS_14(p) HOST_RESERVED_SLOTS_13(p) virtual void p##14() {}
#define HOST_RESERVED_SLOTS_15(p) HOST_RESERVED_SLOTS_14(p) virtual void p##15() {}
#define HOST_RESERVED_SLOTS_16(p) HOST_RESERVED_SLOTS_15(p) virtual void p##16() {}
#define HOST_RESERVED_SLOTS_17(p) HOST_RESERVED_SLOTS_16(p) virtual void p##17() {}
#define HOST_RESERVED_SLOTS_18(p) HOST_RESERVED_SLOTS_17(p) virtual void p##18() {}
#define HOST_RESERVED_SLOTS_19(p) HOST_RESERVED_SLOTS_18(p) virtual void p##19() {}
#define HOST_RESERVED_SLOTS_20(p) HOST_RESERVED_SLOTS_19(p) virtual void p##20() {}
// Nothing checks the first slot against the real position; it only goes into the names, and the
// place of the macro in the class decides the slots. It must differ between runs of a class and
// its bases: a repeat in one class does not compile, and a repeat in a derived class overrides the
// base's placeholders and adds no slots.
#define HOST_RESERVED_SLOTS_21(p) HOST_RESERVED_SLOTS_20(p) virtual void p##21() {}
#define HOST_RESERVED_SLOTS_22(p) HOST_RESERVED_SLOTS_21(p) virtual void p##22() {}
#define HOST_RESERVED_SLOTS_23(p) HOST_RESERVED_SLOTS_22(p) virtual void p##23() {}
#define HOST_RESERVED_SLOTS_24(p) HOST_RESERVED_SLOTS_23(p) virtual void p##24() {}
#define HOST_RESERVED_SLOTS_25(p) HOST_RESERVED_SLOTS_24(p) virtual void p##25() {}
#define HOST_RESERVED_SLOTS_26(p) HOST_RESERVED_SLOTS_25(p) virtual void p##26() {}
#define HOST_RESERVED_SLOTS_27(p) HOST_RESERVED_SLOTS_26(p) virtual void p##27() {}
#define HOST_RESERVED_SLOTS_28(p) HOST_RESERVED_SLOTS_27(p) virtual void p##28() {}
#define HOST_RESERVED_SLOTS_29(p) HOST_RESERVED_SLOTS_28(p) virtual void p##29() {}
#define HOST_RESERVED_SLOTS_30(p) HOST_RESERVED_SLOTS_29(p) virtual void p##30() {}
#define HOST_RESERVED_SLOTS_31(p) HOST_RESERVED_SLOTS_30(p) virtual void p##31() {}
#define HOST_RESERVED_SLOTS_32(p) HOST_RESERVED_SLOTS_31(p) virtual void p##32() {}
#define HOST_RESERVED_SLOTS_33(p) HOST_RESERVED_SLOTS_32(p) virtual void p##33() {}
#define HOST_RESERVED_SLOTS_34(p) HOST_RESERVED_SLOTS_33(p) virtual void p##34() {}
#define HOST_RESERVED_SLOTS_35(p) HOST_RESERVED_SLOTS_34(p) virtual void p##35() {}
#define HOST_RESERVED_SLOTS_36(p) HOST_RESERVED_SLOTS_35(p) virtual void p##36() {}
#define HOST_RESERVED_SLOTS_37(p) HOST_RESERVED_SLOTS_36(p) virtual void p##37() {}
#define HOST_RESERVED_SLOTS_38(p) HOST_RESERVED_SLOTS_37(p) virtual void p##38() {}
#define HOST_RESERVED_SLOTS_39(p) HOST_RESERVED_SLOTS_38(p) virtual void p##39() {}
#define HOST_RESERVED_SLOTS_40(p) HOST_RESERVED_SLOTS_39(p) virtual void p##40() {}
#define HOST_RESERVED_SLOTS_41(p) HOST_RESERVED_SLOTS_40(p) virtual void p##41() {}
#define HOST_RESERVED_SLOTS_42(p) HOST_RESERVED_SLOTS_41(p) virtual void p##42() {}
// The methods have bodies and are not pure, so a class that implements the interface need not
// override them and can still be instantiated.
#define HOST_RESERVED_SLOTS_43(p) HOST_RESERVED_SLOTS_42(p) virtual void p##43() {}
#define HOST_RESERVED_SLOTS_44(p) HOST_RESERVED_SLOTS_43(p) virtual void p##44() {}
#define HOST_RESERVED_SLOTS_45(p) HOST_RESERVED_SLOTS_44(p) virtual void p##45() {}
#define HOST_RESERVED_SLOTS_46(p) HOST_RESERVED_SLOTS_45(p) virtual void p##46() {}
#define HOST_RESERVED_SLOTS_47(p) HOST_RESERVED_SLOTS_46(p) virtual void p##47() {}
#define HOST_RESERVED_SLOTS_48(p) HOST_RESERVED_SLOTS_47(p) virtual void p##48() {}
#define HOST_RESERVED_SLOTS_49(p) HOST_RESERVED_SLOTS_48(p) virtual void p##49() {}
#define HOST_RESERVED_SLOTS_50(p) HOST_RESERVED_SLOTS_49(p) virtual void p##50() {}
#define HOST_RESERVED_SLOTS_51(p) HOST_RESERVED_SLOTS_50(p) virtual void p##51() {}
#define HOST_RESERVED_SLOTS_52(p) HOST_RESERVED_SLOTS_51(p) virtual void p##52() {}
#define HOST_RESERVED_SLOTS_53(p) HOST_RESERVED_SLOTS_52(p) virtual void p##53() {}
#define HOST_RESERVED_SLOTS_54(p) HOST_RESERVED_SLOTS_53(p) virtual void p##54() {}
#define HOST_RESERVED_SLOTS_55(p) HOST_RESERVED_SLOTS_54(p) virtual void p##55() {}
#define HOST_RESERVED_SLOTS_56(p) HOST_RESERVED_SLOTS_55(p) virtual void p##56() {}
#define HOST_RESERVED_SLOTS_57(p) HOST_RESERVED_SLOTS_56(p) virtual void p##57() {}
#define HOST_RESERVED_SLOTS_58(p) HOST_RESERVED_SLOTS_57(p) virtual void p##58() {}
#define HOST_RESERVED_SLOTS_59(p) HOST_RESERVED_SLOTS_58(p) virtual void p##59() {}
#define HOST_RESERVED_SLOTS_60(p) HOST_RESERVED_SLOTS_59(p) virtual void p##60() {}
#define HOST_RESERVED_SLOTS_61(p) HOST_RESERVED_SLOTS_60(p) virtual void p##61() {}
#define HOST_RESERVED_SLOTS_62(p) HOST_RESERVED_SLOTS_61(p) virtual void p##62() {}
#define HOST_RESERVED_SLOTS_63(p) HOST_RESERVED_SLOTS_62(p) virtual void p##63() {}
#define HOST_RESERVED_SLOTS_64(p) HOST_RESERVED_SLOTS_63(p) virtual void p##64() {}
// A placeholder takes no arguments and returns nothing, whatever the slot's real signature is, so
// a slot has to be declared properly before anyone calls it.
#define HOST_RESERVED_SLOTS_65(p) HOST_RESERVED_SLOTS_64(p) virtual void p##65() {}
#define HOST_RESERVED_SLOTS_66(p) HOST_RESERVED_SLOTS_65(p) virtual void p##66() {}
#define HOST_RESERVED_SLOTS_67(p) HOST_RESERVED_SLOTS_66(p) virtual void p##67() {}
#define HOST_RESERVED_SLOTS_68(p) HOST_RESERVED_SLOTS_67(p) virtual void p##68() {}
#define HOST_RESERVED_SLOTS_69(p) HOST_RESERVED_SLOTS_68(p) virtual void p##69() {}
#define HOST_RESERVED_SLOTS_70(p) HOST_RESERVED_SLOTS_69(p) virtual void p##70() {}
#define HOST_RESERVED_SLOTS_71(p) HOST_RESERVED_SLOTS_70(p) virtual void p##71() {}
#define HOST_RESERVED_SLOTS_72(p) HOST_RESERVED_SLOTS_71(p) virtual void p##72() {}
#define HOST_RESERVED_SLOTS_73(p) HOST_RESERVED_SLOTS_72(p) virtual void p##73() {}
#define HOST_RESERVED_SLOTS_74(p) HOST_RESERVED_SLOTS_73(p) virtual void p##74() {}
#define HOST_RESERVED_SLOTS_75(p) HOST_RESERVED_SLOTS_74(p) virtual void p##75() {}
#define HOST_RESERVED_SLOTS_76(p) HOST_RESERVED_SLOTS_75(p) virtual void p##76() {}
#define HOST_RESERVED_SLOTS_77(p) HOST_RESERVED_SLOTS_76(p) virtual void p##77() {}
#define HOST_RESERVED_SLOTS_78(p) HOST_RESERVED_SLOTS_77(p) virtual void p##78() {}
#define HOST_RESERVED_SLOTS_79(p) HOST_RESERVED_SLOTS_78(p) virtual void p##79() {}
#define HOST_RESERVED_SLOTS_80(p) HOST_RESERVED_SLOTS_79(p) virtual void p##80() {}
#define HOST_RESERVED_SLOTS_81(p) HOST_RESERVED_SLOTS_80(p) virtual void p##81() {}
#define HOST_RESERVED_SLOTS_82(p) HOST_RESERVED_SLOTS_81(p) virtual void p##82() {}
#define HOST_RESERVED_SLOTS_83(p) HOST_RESERVED_SLOTS_82(p) virtual void p##83() {}
#define HOST_RESERVED_SLOTS_84(p) HOST_RESERVED_SLOTS_83(p) virtual void p##84() {}
#define HOST_RESERVED_SLOTS_85(p) HOST_RESERVED_SLOTS_84(p) virtual void p##85() {}
// The longest run: HOST_RESERVED_SLOTS(0, 86) covers slots 0 to 85. A longer one needs further
// macros in the same pattern with no number left out, since each count relies on the whole chain
// below it.
#define HOST_RESERVED_SLOTS_86(p) HOST_RESERVED_SLOTS_85(p) virtual void p##86() {}
// clang-format on
