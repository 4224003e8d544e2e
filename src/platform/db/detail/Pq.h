#pragma once

#include <libpq-fe.h>

#include <memory>

namespace zub::db::detail {

// Every libpq handle has exactly one owner.
struct ConnCloser
{
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct ResultCloser
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using ConnPtr = std::unique_ptr<PGconn, ConnCloser>;
using ResultPtr = std::unique_ptr<PGresult, ResultCloser>;

} // namespace zub::db::detail
