// The circles are the strongly connected groups of the graph of headings and See references
// (Tarjan's algorithm, without recursion); in each group, the shortest way from the target of its
// first reference back to that reference's heading closes the circle that is reported.
#include "check/see_circles.h"

#include <algorithm>
#include <limits>

namespace vx {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

struct Graph {
  std::vector<std::uint64_t> nodes;   // sorted key hashes
  std::vector<std::size_t> first;     // edges of node n: order[first[n] .. first[n + 1])
  std::vector<std::size_t> order;     // edge numbers sorted by their heading
  std::vector<std::size_t> from, to;  // node numbers of each edge

  std::size_t Node(std::uint64_t hash) const {
    return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), hash) -
                                    nodes.begin());
  }
};

Graph BuildGraph(const std::vector<SeeEdge>& edges) {
  Graph g;
  for (const SeeEdge& e : edges) {
    g.nodes.push_back(e.From);
    g.nodes.push_back(e.To);
  }
  std::sort(g.nodes.begin(), g.nodes.end());
  g.nodes.erase(std::unique(g.nodes.begin(), g.nodes.end()), g.nodes.end());
  for (const SeeEdge& e : edges) {
    g.from.push_back(g.Node(e.From));
    g.to.push_back(g.Node(e.To));
  }
  g.order.resize(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) g.order[i] = i;
  std::stable_sort(g.order.begin(), g.order.end(),
                   [&](std::size_t a, std::size_t b) { return g.from[a] < g.from[b]; });
  g.first.assign(g.nodes.size() + 1, 0);
  for (const std::size_t f : g.from) ++g.first[f + 1];
  for (std::size_t n = 0; n < g.nodes.size(); ++n) g.first[n + 1] += g.first[n];
  return g;
}

// The group number of each node.
std::vector<std::size_t> Groups(const Graph& g) {
  const std::size_t n = g.nodes.size();
  std::vector<std::size_t> index(n, kNone), low(n, 0), group(n, kNone), stack;
  std::vector<bool> on_stack(n, false);
  std::size_t next_index = 0, next_group = 0;
  struct Frame {
    std::size_t node, edge;
  };
  std::vector<Frame> calls;
  for (std::size_t root = 0; root < n; ++root) {
    if (index[root] != kNone) continue;
    calls.push_back({root, g.first[root]});
    index[root] = low[root] = next_index++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!calls.empty()) {
      Frame& f = calls.back();
      if (f.edge < g.first[f.node + 1]) {
        const std::size_t w = g.to[g.order[f.edge++]];
        if (index[w] == kNone) {
          index[w] = low[w] = next_index++;
          stack.push_back(w);
          on_stack[w] = true;
          calls.push_back({w, g.first[w]});
        } else if (on_stack[w]) {
          low[f.node] = std::min(low[f.node], index[w]);
        }
        continue;
      }
      const std::size_t v = f.node;
      calls.pop_back();
      if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[v]);
      if (low[v] == index[v]) {
        std::size_t w;
        do {
          w = stack.back();
          stack.pop_back();
          on_stack[w] = false;
          group[w] = next_group;
        } while (w != v);
        ++next_group;
      }
    }
  }
  return group;
}

// The edges of the shortest way inside the group from `start` to `goal`.
std::vector<std::size_t> Way(const Graph& g, const std::vector<std::size_t>& group,
                             std::size_t start, std::size_t goal) {
  std::vector<std::size_t> came_by(g.nodes.size(), kNone);
  std::vector<std::size_t> queue = {start};
  std::vector<bool> seen(g.nodes.size(), false);
  seen[start] = true;
  for (std::size_t q = 0; q < queue.size() && !seen[goal]; ++q) {
    const std::size_t v = queue[q];
    for (std::size_t k = g.first[v]; k < g.first[v + 1]; ++k) {
      const std::size_t e = g.order[k];
      const std::size_t w = g.to[e];
      if (seen[w] || group[w] != group[start]) continue;
      seen[w] = true;
      came_by[w] = e;
      queue.push_back(w);
    }
  }
  std::vector<std::size_t> way;
  for (std::size_t v = goal; v != start; v = g.from[came_by[v]]) way.push_back(came_by[v]);
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace

std::vector<std::vector<std::size_t>> FindSeeCircles(const std::vector<SeeEdge>& edges) {
  std::vector<std::vector<std::size_t>> circles;
  if (edges.empty()) return circles;
  const Graph g = BuildGraph(edges);
  const std::vector<std::size_t> group = Groups(g);
  // The first edge of each group that lies inside it, in file order.
  std::vector<std::size_t> first_edge(g.nodes.size(), kNone);
  std::vector<std::size_t> by_file(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) by_file[i] = i;
  std::stable_sort(by_file.begin(), by_file.end(), [&](std::size_t a, std::size_t b) {
    return edges[a].Reference < edges[b].Reference;
  });
  for (const std::size_t e : by_file) {
    const std::size_t k = group[g.from[e]];
    if (group[g.to[e]] != k || first_edge[k] != kNone) continue;
    first_edge[k] = e;
    std::vector<std::size_t> circle = {edges[e].Reference};
    if (g.from[e] != g.to[e])
      for (const std::size_t step : Way(g, group, g.to[e], g.from[e]))
        circle.push_back(edges[step].Reference);
    circles.push_back(std::move(circle));
  }
  return circles;
}

}  // namespace vx
