#include "puzzle/levels/PathGenerator.h"

#include <algorithm>
#include <array>

namespace qz::levels {
namespace {

// Node ids: x * 8 + y for an ordinary cell or a bridge's horizontal pass,
// 64 + x * 8 + y for a bridge's vertical pass.
constexpr int kVertical = 64;
constexpr int kNodes = 128;

struct Graph {
    int size = 0;
    std::vector<int> nodes;
    std::array<std::vector<int>, kNodes> adj;
    std::array<bool, kNodes> ordinary{};
};

Graph buildGraph(int size, const std::vector<Cell>& bridges) {
    Graph g;
    g.size = size;
    std::array<bool, 64> isBridge{};
    for (const Cell& b : bridges) {
        isBridge[b.x * 8 + b.y] = true;
    }
    auto nodeAt = [&](int x, int y, int dir) {
        const int c = x * 8 + y;
        if (!isBridge[c]) {
            return c;
        }
        return dir < 2 ? c : kVertical + c;
    };
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const int c = x * 8 + y;
            g.nodes.push_back(c);
            g.ordinary[c] = !isBridge[c];
            if (isBridge[c]) {
                g.nodes.push_back(kVertical + c);
            }
            for (int d = 0; d < 4; ++d) {
                const int nx = x + kDx[d];
                const int ny = y + kDy[d];
                if (nx < 0 || ny < 0 || nx >= size || ny >= size) {
                    continue;
                }
                // A bridge node only joins cells along its own axis.
                const int from = nodeAt(x, y, d);
                g.adj[from].push_back(nodeAt(nx, ny, d));
            }
        }
    }
    return g;
}

// Warnsdorff search: always step to the free neighbour with the fewest free
// neighbours, ties at random. Bounded, since it can dead-end.
bool firstPath(const Graph& g, Rng& rng, std::vector<int>& path) {
    std::array<bool, kNodes> used{};
    std::array<int, kNodes> freeDeg{};
    for (int v : g.nodes) {
        freeDeg[v] = static_cast<int>(g.adj[v].size());
    }
    std::vector<int> starts;
    for (int v : g.nodes) {
        if (g.ordinary[v]) {
            starts.push_back(v);
        }
    }
    int cur = starts[rng.below(static_cast<int>(starts.size()))];
    path.assign(1, cur);
    used[cur] = true;
    for (int w : g.adj[cur]) {
        --freeDeg[w];
    }
    while (path.size() < g.nodes.size()) {
        int best = -1;
        int bestDeg = 99;
        int ties = 0;
        for (int w : g.adj[cur]) {
            if (used[w]) {
                continue;
            }
            if (freeDeg[w] < bestDeg) {
                best = w;
                bestDeg = freeDeg[w];
                ties = 1;
            } else if (freeDeg[w] == bestDeg && rng.below(++ties) == 0) {
                best = w;
            }
        }
        if (best < 0) {
            return false;
        }
        cur = best;
        used[cur] = true;
        path.push_back(cur);
        for (int w : g.adj[cur]) {
            --freeDeg[w];
        }
    }
    return true;
}

void backbite(const Graph& g, Rng& rng, std::vector<int>& path, std::array<int, kNodes>& pos) {
    // Join one end to a neighbour v and cut v from its neighbour on that
    // side: the stretch between turns round and its far cell becomes the new
    // end. Only that stretch is rewritten.
    const int n = static_cast<int>(path.size());
    const bool front = rng.below(2) == 0;
    const int end = front ? path.front() : path.back();
    const std::vector<int>& nbrs = g.adj[end];
    const int v = nbrs[rng.below(static_cast<int>(nbrs.size()))];
    const int i = pos[v];
    const int from = front ? 0 : i + 1;
    const int to = front ? i : n;
    if (to - from <= 1) {
        return;
    }
    std::reverse(path.begin() + from, path.begin() + to);
    for (int k = from; k < to; ++k) {
        pos[path[k]] = k;
    }
}

}  // namespace

std::vector<Cell> randomBridges(int size, int count, Rng& rng) {
    std::vector<Cell> interior;
    for (int x = 1; x < size - 1; ++x) {
        for (int y = 1; y < size - 1; ++y) {
            interior.push_back({x, y});
        }
    }
    std::vector<Cell> chosen;
    for (int k = 0; k < count && !interior.empty(); ++k) {
        const int i = rng.below(static_cast<int>(interior.size()));
        chosen.push_back(interior[i]);
        interior.erase(interior.begin() + i);
    }
    return chosen;
}

std::vector<Cell> randomLine(int size, const std::vector<Cell>& bridges, Rng& rng) {
    // Along a line the colours of a chessboard alternate, so the two colours
    // can differ by at most one across all passes, bridges counted twice.
    int surplus = 0;
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            surplus += (x + y) % 2 == 0 ? 1 : -1;
        }
    }
    for (const Cell& b : bridges) {
        surplus += (b.x + b.y) % 2 == 0 ? 1 : -1;
    }
    if (surplus > 1 || surplus < -1) {
        return {};
    }
    const Graph g = buildGraph(size, bridges);
    std::vector<int> path;
    bool found = false;
    for (int attempt = 0; attempt < 200 && !found; ++attempt) {
        found = firstPath(g, rng, path);
    }
    if (!found) {
        return {};
    }
    std::array<int, kNodes> pos{};
    for (size_t i = 0; i < path.size(); ++i) {
        pos[path[i]] = static_cast<int>(i);
    }
    // Enough moves to forget the first path's shape; then keep going until
    // both ends are ordinary cells, since balls never sit on bridges.
    const int mixing = 40 * static_cast<int>(path.size());
    for (int k = 0; k < mixing || !g.ordinary[path.front()] || !g.ordinary[path.back()]; ++k) {
        backbite(g, rng, path, pos);
        if (k > 100 * mixing) {
            return {};
        }
    }
    if (rng.below(2) == 0) {
        std::reverse(path.begin(), path.end());  // either end may hold ball 1
    }
    std::vector<Cell> walk;
    walk.reserve(path.size());
    for (int v : path) {
        const int c = v % kVertical;
        walk.push_back({c / 8, c % 8});
    }
    return walk;
}

}  // namespace qz::levels
