/*
 * Holds the shared deviate table and the program's one generator. FillGaussTable builds the table
 * once from that generator, and GaussDev keeps drawing from the same stream.
 */
#include "GaussTable.h"

List1<float> GaussTable;

BasicRandom& RuntimeRandom() {
    static BasicRandom generator;
    return generator;
}

double GaussDev() {
    return GaussDevFrom([] { return RuntimeRandom().Next(); });
}

void BuildGaussTable(List1<float>& table, BasicRandom& rnd) {
    table.ReDim(GaussTableSize);
    for (float& entry : table)
        entry = static_cast<float>(GaussDevFrom([&rnd] { return rnd.Next(); }));
}

void FillGaussTable() {
    if (GaussTable.UBound() == GaussTableSize)
        return;
    BuildGaussTable(GaussTable, RuntimeRandom());
}
