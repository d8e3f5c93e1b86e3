/*
 * Holds the 72 records the diagram-object table is expected to give: every object from 0 to 35 at
 * level 1, then every one again at level 2. Each record has a name, a fact clip, a name clip, five
 * tail clips and a logging id. A4ExpectedRows hands out a function-local static array and writes
 * its length into the caller's count, so the returned pointer stays valid for the whole run. The
 * table test compares every row with PTTDataTable::GetData under en-us, so these are the plain
 * records and not the en-gb replacements.
 */
#ifndef TESTS_GAME_A4_A4TABLEROWS_H
#define TESTS_GAME_A4_A4TABLEROWS_H

// The diagram objects' rows as the activity's writers gave them, level by level.
#include <cstdint>

// One expected record, laid out field by field as the test compares it with PTTObjectData.
struct A4ExpectedRow {
    // Level is 1 or 2 and object runs from 0 to 35, in that order. So level L, object o sits at
    // index (L - 1) * 36 + o; for example, level 2, object 7 is at index 43.
    uint32_t level, object;
    // Each name appears once per level and is the same at both levels.
    char const* name;
    // Empty for most objects. It is set only for object 26, objects 27 to 31, and objects 34 and
    // 35, and it differs between the two levels for all of them except object 26.
    char const* fact;
    // Empty only for object 26. Objects 13 and 32 change their name clip at level 2, and every
    // other object keeps the same one at both levels.
    char const* nameClip;
    // Filled from the front, and the fifth entry is always empty. At level 1 three are used,
    // except two for objects 27 to 31 and 33 to 35. At level 2 four are used for objects 27 to 32,
    // 34 and 35, two for object 16, and none for objects 7, 9, 22, 24 and 33.
    char const* tails[5];
    // The level-2 rows with no tails reuse their level-1 ids: 40, 42, 53, 55 and 62.
    uint32_t loggingId;
};

// The array is static, so the pointer outlives the call. Count is only written, never read, and
// receives the row total.
inline A4ExpectedRow const* A4ExpectedRows(uint32_t& count)
{
    static const A4ExpectedRow rows[] = {
    {1, 0, "Flower", "", "KVNA1012", {"KVNA0531", "KVNA0532", "KVNA0533", "", ""}, 33},
    {1, 1, "Plant", "", "KVNA0508", {"KVNA0538", "KVNA0539", "KVNAVS0146", "", ""}, 34},
    {1, 2, "Tree", "", "KVNA0509", {"KVNA0543", "KVNA0544", "KVNAVS0146", "", ""}, 35},
    {1, 3, "Potato", "", "KVNA0985", {"KVNA0547", "KVNA0548", "KVNA0549", "", ""}, 36},
    {1, 4, "Fern", "", "KVNA0986", {"KVNA0552", "KVNA0553", "KVNAVS0146", "", ""}, 37},
    {1, 5, "Apple", "", "KVNA0510", {"KVNA0539", "KVNA0557", "KVNA0558", "", ""}, 38},
    {1, 6, "Garlic", "", "KVNAVS0039", {"KVNAVS0147", "KVNAVS0148", "KVNAVS0149", "", ""}, 39},
    {1, 7, "Corn", "", "KVNAVS0044", {"KVNAVS0044", "KVNA0560", "KVNA0561", "", ""}, 40},
    {1, 8, "Onion", "", "KVNA0987", {"KVNAVS0153", "KVNAVS0154", "KVNAVS0146", "", ""}, 41},
    {1, 9, "Clover", "", "KVNA0511", {"KVNA0539", "KVNAVS0059", "KVNA0562", "", ""}, 42},
    {1, 10, "Mushroom", "", "KVNA0512", {"KVNA0539", "KVNA0563", "KVNAVS0146", "", ""}, 43},
    {1, 11, "Grain", "", "KVNA0515", {"KVNA0627", "KVNA0628", "KVNA0566", "", ""}, 103},
    {1, 12, "Wheat", "", "KVNA0513", {"KVNA0553", "KVNA0538", "KVNA0566", "", ""}, 44},
    {1, 13, "Thistle", "", "KVNA0988", {"KVNA1012", "KVNA0626", "KVNA0539", "", ""}, 98},
    {1, 14, "Rabbit", "", "KVNA0989", {"KVNA0569", "KVNAVS0158", "KVNA0570", "", ""}, 45},
    {1, 15, "Spider", "", "KVNA0990", {"KVNA0573", "KVNAVS0158", "KVNAVS0160", "", ""}, 46},
    {1, 16, "Bat", "", "KVNA0991", {"KVNA0576", "KVNA0569", "KVNA0577", "", ""}, 47},
    {1, 17, "Woodpecker", "", "KVNA0992", {"KVNA0581", "KVNA0582", "KVNA0583", "", ""}, 48},
    {1, 18, "Owl", "", "KVNA0516", {"KVNAVS0158", "KVNAVS0162", "KVNA0587", "", ""}, 49},
    {1, 19, "Badger", "", "KVNA0993", {"KVNA0590", "KVNA0591", "KVNA0592", "", ""}, 50},
    {1, 20, "Pig", "", "KVNA0994", {"KVNA0590", "KVNA0592", "KVNA0595", "", ""}, 51},
    {1, 21, "Chicken", "", "KVNAVS0140", {"KVNAVS0162", "KVNAVS0165", "KVNAVS0137", "", ""}, 52},
    {1, 22, "Rat", "", "KVNA0517", {"KVNA0592", "KVNA0599", "KVNA0600", "", ""}, 53},
    {1, 23, "Horsefly", "", "KVNAVS0141", {"KVNAVS0137", "KVNAVS0160", "KVNAVS0161", "", ""}, 54},
    {1, 24, "Mouse", "", "KVNA1039", {"KVNAVS0164", "KVNAVS0171", "KVNAVS0172", "", ""}, 55},
    {1, 25, "Dog", "", "KVNA0518", {"KVNA0059", "KVNA0630", "KVNA0631", "", ""}, 102},
    {1, 26, "Fennick", "KVNA0887", "", {"KVNA0059", "KVNA0060", "KVNA0061", "", ""}, 106},
    {1, 27, "Frog", "KVNA0635", "KVNA0519", {"KVNAVS0173", "KVNA0996", "", "", ""}, 56},
    {1, 28, "Butterfly", "KVNA0637", "KVNA0520", {"KVNA0998", "KVNA0520", "", "", ""}, 57},
    {1, 29, "Salamander", "KVNA0639", "KVNA0521", {"KVNA0603", "KVNA0605", "", "", ""}, 58},
    {1, 30, "Salmon", "KVNA0641", "KVNA0522", {"KVNA0608", "KVNA0609", "", "", ""}, 59},
    {1, 31, "Ladybug", "KVNAVS0185", "KVNAVS0144", {"KVNAVS0174", "KVNAVS0175", "", "", ""}, 60},
    {1, 32, "WaterCycle", "", "KVNA0523", {"KVNA0613", "KVNA0614", "KVNA0615", "", ""}, 61},
    {1, 33, "RabbitWarren", "", "KVNA0526", {"KVNA0620", "KVNA0621", "", "", ""}, 62},
    {1, 34, "TreeCycle", "KVNA0643", "KVNA0529", {"KVNA0314", "KVNA0425", "", "", ""}, 63},
    {1, 35, "PlantCycle", "KVNA0645", "KVNA0530", {"KVNA0624", "KVNA0508", "", "", ""}, 64},
    {2, 0, "Flower", "", "KVNA1012", {"KVNA0535", "KVNA0536", "KVNA0537", "", ""}, 65},
    {2, 1, "Plant", "", "KVNA0508", {"KVNA0540", "KVNA0541", "KVNA0542", "", ""}, 66},
    {2, 2, "Tree", "", "KVNA0509", {"KVNA0545", "KVNA0546", "KVNA0314", "", ""}, 67},
    {2, 3, "Potato", "", "KVNA0985", {"KVNA0547", "KVNA0550", "KVNA0551", "", ""}, 68},
    {2, 4, "Fern", "", "KVNA0986", {"KVNA0554", "KVNA0555", "KVNA0556", "", ""}, 69},
    {2, 5, "Apple", "", "KVNA0510", {"KVNA0558", "KVNA0559", "KVNA0549", "", ""}, 70},
    {2, 6, "Garlic", "", "KVNAVS0039", {"KVNAVS0150", "KVNAVS0151", "KVNAVS0152", "", ""}, 71},
    {2, 7, "Corn", "", "KVNAVS0044", {"", "", "", "", ""}, 40},
    {2, 8, "Onion", "", "KVNA0987", {"KVNAVS0155", "KVNAVS0156", "KVNAVS0157", "", ""}, 72},
    {2, 9, "Clover", "", "KVNA0511", {"", "", "", "", ""}, 42},
    {2, 10, "Mushroom", "", "KVNA0512", {"KVNA0564", "KVNA0565", "KVNA0539", "", ""}, 73},
    {2, 11, "Grain", "", "KVNA0515", {"KVNA0556", "KVNA0629", "KVNA0568", "", ""}, 100},
    {2, 12, "Wheat", "", "KVNA0513", {"KVNA0567", "KVNAVS0146", "KVNA0568", "", ""}, 74},
    {2, 13, "Thistle", "", "KVNA0514", {"KVNA0634b", "KVNA0634c", "KVNA0988", "", ""}, 99},
    {2, 14, "Rabbit", "", "KVNA0989", {"KVNA0571", "KVNAVS0159", "KVNA0572", "", ""}, 75},
    {2, 15, "Spider", "", "KVNA0990", {"KVNA0574", "KVNAVS0161", "KVNA0575", "", ""}, 76},
    {2, 16, "Bat", "", "KVNA0991", {"KVNA0579", "KVNA0580", "", "", ""}, 77},
    {2, 17, "Woodpecker", "", "KVNA0992", {"KVNA0584", "KVNA0592", "KVNAVS0137", "", ""}, 78},
    {2, 18, "Owl", "", "KVNA0516", {"KVNA0588", "KVNA0589", "KVNAVS0137", "", ""}, 79},
    {2, 19, "Badger", "", "KVNA0993", {"KVNAVS0164", "KVNA0593", "KVNA0594", "", ""}, 80},
    {2, 20, "Pig", "", "KVNA0994", {"KVNA0596", "KVNA0597", "KVNA0598", "", ""}, 81},
    {2, 21, "Chicken", "", "KVNAVS0140", {"KVNAVS0167", "KVNAVS0168", "KVNAVS0166", "", ""}, 82},
    {2, 22, "Rat", "", "KVNA0517", {"", "", "", "", ""}, 53},
    {2, 23, "Horsefly", "", "KVNAVS0141", {"KVNAVS0158", "KVNAVS0170", "KVNAVS0159", "", ""}, 83},
    {2, 24, "Mouse", "", "KVNA1039", {"", "", "", "", ""}, 55},
    {2, 25, "Dog", "", "KVNA0518", {"KVNA0632", "KVNA0633", "KVNA0634", "", ""}, 101},
    {2, 26, "Fennick", "KVNA0887", "", {"KVNA0059", "KVNA0060", "KVNA0061", "", ""}, 107},
    {2, 27, "Frog", "KVNA0636", "KVNA0519", {"KVNAVS0173", "KVNA0996", "KVNA0997", "KVNA0601", ""}, 84},
    {2, 28, "Butterfly", "KVNA0638", "KVNA0520", {"KVNA0603", "KVNA0998", "KVNA0604", "KVNA0602", ""}, 85},
    {2, 29, "Salamander", "KVNA0640", "KVNA0521", {"KVNA0603", "KVNA0605", "KVNA0606", "KVNA0607", ""}, 86},
    {2, 30, "Salmon", "KVNA0642", "KVNA0522", {"KVNA0610", "KVNA0608", "KVNA0611", "KVNA0609", ""}, 87},
    {2, 31, "Ladybug", "KVNAVS0187", "KVNAVS0144", {"KVNAVS0173", "KVNAVS0174", "KVNAVS0177", "KVNAVS0175", ""}, 88},
    {2, 32, "WaterCycle", "", "KVNA0525", {"KVNA0616", "KVNA0617", "KVNA0618", "KVNA0619", ""}, 89},
    {2, 33, "RabbitWarren", "", "KVNA0526", {"", "", "", "", ""}, 62},
    {2, 34, "TreeCycle", "KVNA0644", "KVNA0529", {"KVNA0314", "KVNA0425", "KVNA0622", "KVNA0623", ""}, 90},
    {2, 35, "PlantCycle", "KVNA0646", "KVNA0530", {"KVNA0624", "KVNA0508", "KVNA1012", "KVNA0625", ""}, 91},
    };
    // This is the element count of the array, 72 here, which the table test asserts before walking
    // the rows.
    count = sizeof(rows) / sizeof(rows[0]);
    return rows;
}

#endif
