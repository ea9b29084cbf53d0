// Without libFuzzer, a fuzz target still runs as a test: every file of its seed corpus, then a
// fixed-seed run of byte mutations of them, so the sanitizer build checks the parser each time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::vector<std::uint8_t>> LoadCorpus(const std::filesystem::path& dir) {
  std::vector<std::vector<std::uint8_t>> corpus;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (corpus.empty()) corpus.emplace_back();
  return corpus;
}

void Mutate(std::vector<std::uint8_t>& data, std::mt19937& rng) {
  std::uniform_int_distribution<int> op(0, 3);
  std::uniform_int_distribution<int> byte(0, 255);
  const int edits = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < edits; ++i) {
    const std::size_t at = data.empty() ? 0 : rng() % data.size();
    switch (op(rng)) {
      case 0:
        if (!data.empty()) data[at] = static_cast<std::uint8_t>(byte(rng));
        break;
      case 1:
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at),
                    static_cast<std::uint8_t>(byte(rng)));
        break;
      case 2:
        if (!data.empty()) data.erase(data.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      default:
        data.resize(at);
        break;
    }
  }
}

// With ZN_REPLAY_LAST set, each input is written to that file before it runs, so the one that
// failed is there to become a seed.
void Run(const std::vector<std::uint8_t>& input) {
  if (const char* last = std::getenv("ZN_REPLAY_LAST")) {
    std::ofstream(last, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data()),
               static_cast<std::streamsize>(input.size()));
  }
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  const auto corpus = LoadCorpus(argc > 1 ? argv[1] : ".");
  for (const auto& input : corpus) Run(input);
  std::mt19937 rng(410);
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5000;
  for (int i = 0; i < runs; ++i) {
    auto input = corpus[static_cast<std::size_t>(i) % corpus.size()];
    Mutate(input, rng);
    Run(input);
  }
  std::cout << corpus.size() << " seeds and " << runs << " mutations ran clean\n";
  return 0;
}
