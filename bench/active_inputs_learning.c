/* The learning run as a careful plain C program would write it, to measure the
 * engine against: neuron-major weights, each propagation summing only the active
 * inputs and each update moving only their weights, in double rounded to float where
 * stored, as the engine does. Reads THEME.SYM and THEME.LST and prints the cycle
 * table as vemo-batch writes THEME.STA, so that the two can be compared byte for byte.
 *
 *   active_inputs_learning THEME > table
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MaxNeurons = 120, TokenSlots = 14400, TokenBytes = 24, MaxCycles = 10, MaxExamples = 240 };
enum { MaxPropagations = 100000 };

static char symbols[TokenSlots][TokenBytes + 1];
static char lists[TokenSlots][TokenBytes + 1];
static float weights[MaxNeurons + 1][MaxNeurons + 1]; /* [neuron][input] */
static int cycles[MaxCycles][MaxExamples];

/* Reads up to "FIN" (included): lines end with a carriage return and one more byte.
 * Returns the number of tokens, or -1 when the file cannot be read. */
static int ReadTokens(const char* path, char (*tokens)[TokenBytes + 1]) {
  FILE* file = fopen(path, "rb");
  if (!file) return -1;
  int count = 0;
  int c = 0;
  while (count < TokenSlots && c != EOF) {
    char* token = tokens[count++];
    int length = 0;
    while ((c = getc(file)) != EOF && c != '\r') {
      if (length < TokenBytes) token[length++] = (char)c;
    }
    if (c == '\r') getc(file);
    token[length] = '\0';
    if (strcmp(token, "FIN") == 0) break;
  }
  fclose(file);
  return count;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s THEME\n", argv[0]);
    return 2;
  }
  char path[4096];
  snprintf(path, sizeof path, "%s.SYM", argv[1]);
  const int n = ReadTokens(path, symbols);
  snprintf(path, sizeof path, "%s.LST", argv[1]);
  const int list_tokens = ReadTokens(path, lists);
  if (n < 1 || n > MaxNeurons || list_tokens < 1) {
    fprintf(stderr, "%s: cannot read the theme\n", argv[1]);
    return 1;
  }

  const double epsilon = (double)0.01f;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) weights[i][j] = 0.001f;
  }
  for (int c = 0; c < MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) cycles[c][e] = -1;
  }

  int tested = 0, recalled = 0;
  for (int cycle = 1; cycle <= MaxCycles && !(tested != 0 && recalled == tested); ++cycle) {
    /* pass 0 learns the examples, pass 1 tests them */
    for (int pass = 0; pass < 2; ++pass) {
      int example = 0;
      int t = 0;
      tested = recalled = 0;
      for (;;) {
        float input[MaxNeurons + 1] = {0}, target[MaxNeurons + 1], activation[MaxNeurons + 1];
        for (int i = 1; i <= n; ++i) target[i] = -1.0f;
        const char* token;
        do {
          token = t < list_tokens ? lists[t++] : "FIN";
          for (int k = 1; k <= n; ++k) {
            if (strcmp(token, symbols[k - 1]) == 0) {
              input[k] = target[k] = 1.0f;
              break;
            }
          }
        } while (strcmp(token, "*") != 0 && strcmp(token, "FIN") != 0);
        if (strcmp(token, "FIN") == 0) break;

        int active[MaxNeurons], m = 0;
        for (int j = 1; j <= n; ++j) {
          if (input[j] != 0.0f) active[m++] = j;
        }
        int count = 1;
        for (;;) {
          int converged = 1;
          for (int i = 1; i <= n; ++i) {
            float sum = 0.0f;
            for (int k = 0; k < m; ++k) sum = (float)((double)weights[i][active[k]] + (double)sum);
            activation[i] = sum;
            if (!(fabs((double)target[i] - (double)sum) < epsilon)) converged = 0;
          }
          if (pass == 1) {
            int same = 1;
            for (int i = 1; i <= n; ++i) same = same && ((double)activation[i] > 0.2 ? 1.0f : -1.0f) == target[i];
            ++tested;
            recalled += same;
            break;
          }
          if (converged || m == 0 || m >= 2 * (example + 30) || count >= MaxPropagations) break;
          const double rate = 1.0 / ((double)example + 30.0);
          for (int i = 1; i <= n; ++i) {
            const double error = (double)target[i] - (double)activation[i];
            if (fabs(error) < epsilon) continue;
            const double step = rate * error;
            for (int k = 0; k < m; ++k) {
              float* w = &weights[i][active[k]];
              *w = (float)(step + (double)*w);
            }
          }
          ++count;
        }
        if (pass == 0 && example < MaxExamples) cycles[cycle - 1][example] = count;
        ++example;
      }
    }
  }
  for (int c = 0; c < MaxCycles; ++c) {
    for (int e = 0; e < MaxExamples; ++e) printf("%d ", cycles[c][e]);
    putchar('\n');
  }
  return 0;
}
